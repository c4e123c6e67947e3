// A polyline in the world: points in world units (or in the node's space when useWorldSpace is
// off), width in world units.
#pragma once

#include <span>
#include <vector>

#include "engine/world/world_drawable.h"

namespace engine {

class LineRenderer : public WorldDrawable {
public:
    explicit LineRenderer(std::string nodeName = "LineRenderer") : WorldDrawable(std::move(nodeName)) {}
    const char* ClassName() const override { return "LineRenderer"; }

    float width = 0.1f;
    Color color = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    void SetPositions(std::span<const Vec2> points) { points_.assign(points.begin(), points.end()); }
    void AddPosition(Vec2 point) { points_.push_back(point); }
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    const std::vector<Vec2>& Positions() const { return points_; }

    float Opacity() const override { return color.a; }
    void SetOpacity(float opacity) override { color.a = opacity; }

    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    std::vector<Vec2> points_;
    std::vector<Vec2> screenPoints_;  // reused every frame
};

}  // namespace engine
