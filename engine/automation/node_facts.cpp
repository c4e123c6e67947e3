/*
 * Answers questions about a node by testing its concrete type with dynamic_cast, and gives an
 * empty optional when the question does not apply to it. Positions come out in screen pixels;
 * ReferenceScale supplies the divisor that turns them into canvas units.
 */
#include "engine/automation/node_facts.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

// The walk starts at the node itself, so a Canvas counts as being under a canvas.
bool UnderCanvas(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (dynamic_cast<const Canvas*>(n)) return true;
    }
    return false;
}

}  // namespace

float ReferenceScale() {
    for (const Canvas* canvas : Canvas::All()) {
        if (canvas->ActiveInHierarchy() && canvas->ScaleFactor() > 0) return canvas->ScaleFactor();
    }
    // With no usable canvas, a default CanvasScaler is applied to the screen size. The last
    // fallback of 1 keeps the result above zero, so callers can divide by it.
    float scale = CanvasScaler{}.ScaleFactor(Canvas::ScreenSize());
    return scale > 0 ? scale : 1;
}

Rect ScreenRect(const Node& node) {
    if (auto* ui = dynamic_cast<const UINode*>(&node)) return ui->RectInWorld();
    Vec2 p = node.WorldPosition();
    // Positions under a canvas are used as they are. Others go through the main camera, or stay in
    // world coordinates when there is none.
    if (!UnderCanvas(node)) {
        if (Camera* camera = Camera::Main()) p = camera->WorldToScreen(p);
    }
    return {p.x, p.y, 0, 0};
}

std::optional<std::string> TextOf(const Node& node) {
    if (auto* field = dynamic_cast<const InputField*>(&node)) return field->text;
    if (auto* label = dynamic_cast<const Text*>(&node)) return label->text;
    return std::nullopt;
}

std::optional<bool> InteractableOf(const Node& node) {
    if (auto* button = dynamic_cast<const Button*>(&node)) return button->interactable;
    if (auto* driver = dynamic_cast<const ButtonDriver*>(&node)) {
        // A driver without a button falls through to the empty result, which differs from a button
        // that is not interactable.
        if (const Button* button = driver->DrivenButton()) return button->interactable;
    }
    return std::nullopt;
}

}  // namespace engine
