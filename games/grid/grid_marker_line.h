// The translucent marker a trace draws over a letter board: a polyline through points in the
// main camera's world units, drawn in the canvas (over the board), with round joins and caps.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/polyline_mask.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_node.h"

class GridMarkerLine : public engine::UINode {
public:
    explicit GridMarkerLine(std::string nodeName = "markerLine") : engine::UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "GridMarkerLine"; }

    float startWidth = 0.8f;  // world units
    float endWidth = 0.8f;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    int numCornerVertices = 0;
    int numCapVertices = 10;

    // Keeps its buffers: redrawing a trace each frame allocates nothing once they have grown.
    void SetPositions(std::span<const engine::Vec2> points) { points_.assign(points.begin(), points.end()); }
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    const std::vector<engine::Vec2>& Positions() const { return points_; }
    void Reserve(size_t count);

    void Draw(engine::Renderer& renderer, const engine::DrawArgs& args) override;

protected:
    void OnDisable() override { mask_.Release(); }

private:
    std::vector<engine::Vec2> points_;
    std::vector<engine::Vec2> screenPoints_;
    engine::PolylineMask mask_;
};
