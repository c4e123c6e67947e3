/*
 * Answers questions about a node by trying casts to the UI classes; the optional results are empty
 * when the node's class has no such fact. Positions and rectangles are in pixels, and
 * ReferenceScale supplies the divisor that turns them into reference-canvas units.
 */
#include "engine/automation/node_facts.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

// The walk starts at the node itself, so a canvas counts as being under one.
bool UnderCanvas(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (dynamic_cast<const Canvas*>(n)) return true;
    }
    return false;
}

}  // namespace

// The result is always above zero, so callers may divide by it: with no usable canvas it comes
// from a default CanvasScaler, and failing that it is 1.
float ReferenceScale() {
    for (const Canvas* canvas : Canvas::All()) {
        if (canvas->ActiveInHierarchy() && canvas->ScaleFactor() > 0) return canvas->ScaleFactor();
    }
    float scale = CanvasScaler{}.ScaleFactor(Canvas::ScreenSize());
    return scale > 0 ? scale : 1;
}

Rect ScreenRect(const Node& node) {
    // A picture that keeps its shape is where it is drawn.
    if (auto* image = dynamic_cast<const Image*>(&node); image && image->preserveAspect)
        return TransformedBounds(image->WorldMatrix(), image->ShownRect());
    if (auto* ui = dynamic_cast<const UINode*>(&node)) return ui->RectInWorld();
    Vec2 p = node.WorldPosition();
    // Only nodes outside a canvas go through the camera. Without a main camera the world position
    // is returned unchanged.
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

std::optional<TextLayoutFacts> TextLayoutOf(const Node& node) {
    auto* label = dynamic_cast<const Text*>(&node);
    // A text field is laid out by the label that shows its text.
    if (auto* field = dynamic_cast<const InputField*>(&node)) label = field->textComponent;
    if (!label) return std::nullopt;
    float pixelsPerUnit = ReferenceScale();
    // The nearest canvas above the label with a positive scale wins; the reference scale stays
    // only when there is none.
    for (const Node* n = label->Parent(); n; n = n->Parent()) {
        if (auto* canvas = dynamic_cast<const Canvas*>(n); canvas && canvas->ScaleFactor() > 0) {
            pixelsPerUnit = canvas->ScaleFactor();
            break;
        }
    }
    const Text::Fit& fit = label->FitAt(pixelsPerUnit);
    TextLayoutFacts facts{fit.lines, fit.fits};
    const Rect box = label->RectInWorld();
    // Stops at the first ancestor that cuts the label. An empty text skips the walk, since it has
    // nothing to cut.
    for (const Node* n = label->Parent(); n && facts.fits && !label->text.empty(); n = n->Parent()) {
        auto* ui = dynamic_cast<const UINode*>(n);
        if (!ui || !ui->clipChildren) continue;
        // Cut means partly inside: a label wholly outside (a card waiting beside the window) is
        // not shown at all.
        const Rect clip = ui->RectInWorld();
        // Half a pixel of slack on each edge. Take a clip from x 0 to 100 with the box well within
        // it vertically: a box from 60 to 100.4 is inside, one from 99.6 to 140 is outside, and
        // one from 60 to 120 is cut, so it does not fit.
        constexpr float kSlack = 0.5f;
        const bool inside = box.x >= clip.x - kSlack && box.y >= clip.y - kSlack &&
                            box.x + box.w <= clip.x + clip.w + kSlack &&
                            box.y + box.h <= clip.y + clip.h + kSlack;
        const bool outside = box.x >= clip.x + clip.w - kSlack || box.x + box.w <= clip.x + kSlack ||
                             box.y >= clip.y + clip.h - kSlack || box.y + box.h <= clip.y + kSlack;
        facts.fits = inside || outside;
    }
    return facts;
}

std::optional<bool> InteractableOf(const Node& node) {
    if (auto* button = dynamic_cast<const Button*>(&node)) return button->interactable;
    if (auto* driver = dynamic_cast<const ButtonDriver*>(&node)) {
        // A driver that has no button at the moment falls through to the empty result.
        if (const Button* button = driver->DrivenButton()) return button->interactable;
    }
    return std::nullopt;
}

}  // namespace engine
