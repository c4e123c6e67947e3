/*
 * Keeps a registry of the canvases that exist, fits each one to the screen, and walks their trees
 * for layout, drawing and hit tests. Drawing and hit tests bring the layout up to date first, so
 * both work on current rectangles. The walks go parent first and then children in order, which is
 * why later hits lie on top of earlier ones.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so a canvas created during static
// initialization finds it ready.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t nextSerial = 0;

Affine Translation(Vec2 offset) {
    return Affine{1, 0, 0, 1, offset.x, offset.y};
}

}  // namespace

// The walks over a canvas's subtree. They see only active nodes; plain nodes in between pass
// their transform on and give their UI children an empty parent rectangle.
struct CanvasWalk {
    static void Layout(const Node& node, const Rect& parentRect) {
        for (const auto& child : node.Children()) {
            if (!child->ActiveSelf()) continue;
            auto* ui = dynamic_cast<UINode*>(child.get());
            if (ui) {
                // A parent must be placed before the walk goes deeper, since its children are laid
                // out against its finished rectangle.
                ui->ApplyLayout(parentRect);
                ui->LayoutChildren();
            }
            Layout(*child, ui ? ui->LaidOutRect() : Rect{});
        }
    }

    // The arguments are passed by value, so offset and opacity changes reach the subtree but not
    // the siblings.
    static void Draw(Node& node, Renderer& renderer, DrawArgs args) {
        auto* ui = dynamic_cast<UINode*>(&node);
        if (ui) {
            args.world = args.world * Translation(ui->DrawOffset());
            ui->Draw(renderer, args);
            // Multiplied in after the node's own Draw, so this changes only what the children
            // receive.
            args.opacity *= ui->groupOpacity_;
        }
        bool clip = ui && ui->clipChildren;
        if (clip) renderer.PushClip(TransformedBounds(args.world, ui->LaidOutRect()));
        for (const auto& child : node.Children()) {
            if (!child->ActiveSelf()) continue;
            DrawArgs childArgs = args;
            childArgs.world = args.world * child->LocalMatrix();
            Draw(*child, renderer, childArgs);
        }
        if (clip) renderer.PopClip();
    }

    // The draw offset is not applied here, so a button that dips while pressed keeps its hit area
    // in place.
    static void Raycast(Node& node, Vec2 point, const Affine& world, std::vector<UINode*>& hits) {
        auto* ui = dynamic_cast<UINode*>(&node);
        if (ui && (ui->raycastTarget || ui->clipChildren)) {
            // A node squashed to nothing (a card edge-on) covers no point.
            bool inside =
                world.Determinant() != 0 && ui->LaidOutRect().Contains(world.Inverse().Apply(point));
            if (inside && ui->raycastTarget) hits.push_back(ui);
            // Whatever lies outside a clipping rectangle is not shown, so it cannot be hit.
            if (!inside && ui->clipChildren) return;
        }
        for (const auto& child : node.Children()) {
            if (child->ActiveSelf()) Raycast(*child, point, world * child->LocalMatrix(), hits);
        }
    }
};

Canvas::Canvas(std::string nodeName) : UINode(std::move(nodeName)), serial_(nextSerial++) {
    // With anchors and pivot at zero, the canvas's origin is the bottom-left corner of the screen.
    SetAnchors({0, 0}, {0, 0});
    SetPivot({0, 0});
    FitToScreen();
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

// Sorts the registry itself and returns a reference to it, so no canvas may be created or
// destroyed while a caller loops over the result. The serial breaks ties, which keeps equal
// sorting orders in order of creation.
const std::vector<Canvas*>& Canvas::All() {
    auto& canvases = Registry();
    // Few canvases, and std::sort does not allocate.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->serial_ < b->serial_;
    });
    return canvases;
}

void Canvas::SetScreenSize(Vec2 pixels) {
    if (pixels == screenSize_) return;
    screenSize_ = pixels;
    for (Canvas* canvas : Registry()) canvas->FitToScreen();
}

void Canvas::FitToScreen() {
    float scale = ScaleFactor();
    // A screen without area gives a scale of zero, which would make the division below
    // meaningless.
    if (scale <= 0) scale = 1;
    localScale = {scale, scale};
    localRotation = 0;
    // At 2560x1080 with the default scaler, the scale is 2560/1920 = 1.333, so the canvas measures
    // 1920x810 units.
    SetSizeDelta(screenSize_ / scale);
    SetAnchoredPosition({0, 0});
}

void Canvas::UpdateLayout() {
    // The scaler is a public field that can change at any time without notice, so the fit is
    // redone on each update.
    FitToScreen();
    EnsureLayout();
    LayoutChildren();
    CanvasWalk::Layout(*this, LaidOutRect());
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* canvas : Registry()) {
        if (canvas->ActiveInHierarchy()) canvas->UpdateLayout();
    }
}

void Canvas::DrawTree(Renderer& renderer) {
    if (!ActiveInHierarchy()) return;
    UpdateLayout();
    CanvasWalk::Draw(*this, renderer, {.world = WorldMatrix(), .pixelsPerUnit = localScale.x});
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<UINode*>& hits) {
    if (!ActiveInHierarchy()) return;
    UpdateLayout();
    CanvasWalk::Raycast(*this, screenPoint, WorldMatrix(), hits);
}

void Canvas::DrawAll(Renderer& renderer) {
    // The size must be set before the canvases draw, because their scale depends on it.
    SetScreenSize({static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())});
    for (Canvas* canvas : All()) canvas->DrawTree(renderer);
}

}  // namespace engine
