#include "games/grid/grid_marker_line.h"

#include <cmath>
#include <numbers>

#include "engine/world/camera.h"

void GridMarkerLine::Reserve(size_t count) {
    points_.reserve(count);
    screenPoints_.reserve(count);
    capVertices_.reserve(2 * (static_cast<size_t>(numCapVertices) + 2));
    capIndices_.reserve(6 * (static_cast<size_t>(numCapVertices) + 1));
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
    const float width = startWidth * camera->PixelsPerUnit();
    renderer.DrawPolyline(screenPoints_, width, color);
    capVertices_.clear();
    capIndices_.clear();
    const size_t n = screenPoints_.size();
    if (n == 1) {
        // A single point is a dot: two caps back to back.
        AddCap(screenPoints_[0], {1, 0}, width / 2, color);
        AddCap(screenPoints_[0], {-1, 0}, width / 2, color);
    } else {
        AddCap(screenPoints_[0], screenPoints_[0] - screenPoints_[1], width / 2, color);
        AddCap(screenPoints_[n - 1], screenPoints_[n - 1] - screenPoints_[n - 2], width / 2, color);
    }
    renderer.DrawTriangles(nullptr, capVertices_, capIndices_);
}

// A half disc beyond `centre`, bulging towards `outward`, as a fan of numCapVertices + 1 slices.
void GridMarkerLine::AddCap(engine::Vec2 centre, engine::Vec2 outward, float radius, engine::Color color) {
    const int first = static_cast<int>(capVertices_.size());
    capVertices_.push_back({centre, color, {}});
    const float base = std::atan2(outward.y, outward.x) - std::numbers::pi_v<float> / 2;
    const int slices = numCapVertices + 1;
    for (int i = 0; i <= slices; ++i) {
        const float angle =
            base + std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(slices);
        capVertices_.push_back({centre + engine::Vec2{std::cos(angle), std::sin(angle)} * radius, color, {}});
    }
    for (int i = 0; i < slices; ++i) {
        capIndices_.push_back(first);
        capIndices_.push_back(first + 1 + i);
        capIndices_.push_back(first + 2 + i);
    }
}
