// Places its active UI children in a grid of equal cells, row by row from the start corner.
// The cells are placed again only when the children, the grid's size or its settings change,
// so tweens on a placed cell are not undone every frame.
#pragma once

#include <cstdint>

#include "engine/ui/ui_node.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

struct GridPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public UINode {
public:
    explicit GridLayout(std::string nodeName = "GridLayout") : UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "GridLayout"; }

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridPadding padding;
    int constraintCount = 0;  // a fixed column count; 0: as many columns as the width holds
    GridCorner startCorner = GridCorner::UpperLeft;

    int ColumnCount() const;
    // The rectangle of cell `index` in the grid's own space.
    Rect CellRect(int index) const;
    // Places the children now rather than at the next layout pass.
    void PlaceChildren();

protected:
    void LayoutChildren() override;

private:
    uint64_t Signature() const;

    uint64_t placedSignature_ = 0;
};

}  // namespace engine
