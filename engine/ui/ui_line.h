// A polyline drawn on a canvas (over the UI below it in the tree): points in the node's own space,
// width in canvas units; round joins and caps, each pixel painted once (PolylineMask). Points are kept in
// reused storage, so growing and clearing the line every drag allocates nothing once it has been as long
// before.
#pragma once

#include <vector>

#include "engine/render/polyline_mask.h"
#include "engine/ui/graphic.h"

namespace engine {

class UILine : public Graphic {
public:
    explicit UILine(std::string nodeName = "UILine") : Graphic(std::move(nodeName)) { raycastTarget = false; }
    const char* ClassName() const override { return "UILine"; }

    float width = 10;

    void AddPosition(Vec2 point) { points_.push_back(point); }
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    const std::vector<Vec2>& Positions() const { return points_; }

    void Draw(Renderer& renderer, const DrawArgs& args) override;

protected:
    void OnDisable() override { mask_.Release(); }

private:
    std::vector<Vec2> points_;
    std::vector<Vec2> screenPoints_;
    PolylineMask mask_;
};

}  // namespace engine
