// The root of a UI tree: one reference-canvas unit is ScaleFactor() screen pixels, and the
// canvas's own space has its origin at the bottom-left screen corner. Canvases draw over the world
// in sortingOrder (then creation order) and are hit-tested in the reverse order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Canvas : public UINode {
public:
    explicit Canvas(std::string nodeName = "Canvas");
    ~Canvas() override;
    const char* ClassName() const override { return "Canvas"; }

    CanvasScaler scaler;
    int sortingOrder = 0;

    float ScaleFactor() const { return scaler.ScaleFactor(screenSize_); }

    // The drawing surface in pixels, shared by every canvas; the frame loop keeps it current.
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize() { return screenSize_; }

    // Brings the whole tree's layout up to date (only what changed is recomputed).
    void UpdateLayout();
    // Lays out and draws the tree.
    void DrawTree(Renderer& renderer);
    // Appends the raycast targets under the point, in draw order (bottom first).
    void Raycast(Vec2 screenPoint, std::vector<UINode*>& hits);

    // The canvases that exist, in draw order.
    static const std::vector<Canvas*>& All();
    // Draws every active canvas, taking the screen size from the renderer.
    static void DrawAll(Renderer& renderer);
    // Lays out every active canvas as DrawAll would (a frame that is not drawn keeps the places
    // that taps and dumps read as a drawn one would leave them).
    static void LayoutAll();

private:
    void FitToScreen();

    uint64_t serial_;
    static inline Vec2 screenSize_ = kReferenceResolution;
};

}  // namespace engine
