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
    // The same for every canvas, so that what is read (updates, hit tests, automation) is what the
    // next frame draws, also before the first frame and right after a change of screen size.
    static void UpdateAllLayouts();
    // Lays out and draws the tree.
    void DrawTree(Renderer& renderer);
    // Appends the raycast targets under the point, in draw order (bottom first).
    void Raycast(Vec2 screenPoint, std::vector<UINode*>& hits);

    // The canvases that exist, in draw order.
    static const std::vector<Canvas*>& All();
    // Draws every active canvas, taking the screen size from the renderer.
    static void DrawAll(Renderer& renderer);

private:
    void FitToScreen();

    uint64_t serial_;
    static inline Vec2 screenSize_ = kReferenceResolution;
};

}  // namespace engine
