#include "games/grid/grid_marker_line.h"

#include <cmath>

#include "engine/world/camera.h"

void GridMarkerLine::Reserve(size_t count) {
    points_.reserve(count);
    screenPoints_.reserve(count);
}

void GridMarkerLine::Draw(engine::Renderer& renderer, const engine::DrawArgs& args) {
    const engine::Camera* camera = engine::Camera::Main();
    if (points_.empty() || !camera) return;
    engine::Color color = startColor;
    color.a *= args.opacity;
    if (color.a <= 0) return;
    screenPoints_.clear();
    for (engine::Vec2 p : points_) {
        // On whole pixels: two segments in line then meet on a pixel edge, where a fraction
        // would leave a seam between them. A point on the last one's pixel adds nothing.
        const engine::Vec2 exact = camera->WorldToScreen(p);
        const engine::Vec2 screen{std::round(exact.x), std::round(exact.y)};
        if (screenPoints_.empty() || screen != screenPoints_.back()) screenPoints_.push_back(screen);
    }
    // Round joins and caps, each pixel painted once: the translucent colour never darkens where
    // the trace turns or crosses itself.
    mask_.Draw(renderer, screenPoints_, startWidth * camera->PixelsPerUnit(), color);
}
