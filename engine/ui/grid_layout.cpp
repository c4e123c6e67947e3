/*
 * Computes each cell's rectangle from its index and moves the active UI children there. A layout
 * pass first hashes the settings, size and children, and places cells only if that hash differs
 * from the one stored at the last placement. Child positions stay out of the hash, which is why a
 * tween on a cell survives.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// Depends on the order of the values, so reordered children change the signature.
uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

}  // namespace

int GridLayout::ColumnCount() const {
    if (constraintCount > 0) return constraintCount;
    // N cells have only N - 1 gaps, so one spacing is added to the room. Width 328, padding 4 + 4,
    // cells 100 and spacing 10 give 330 / 110 = 3 columns; width 327 gives 2. The result is at
    // least 1, as CellRect divides by it.
    float room = Size().x - padding.left - padding.right + spacing.x;
    float step = cellSize.x + spacing.x;
    // A hair of tolerance: a width made of exactly N cells must hold N.
    return step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 1e-4f))) : 1;
}

Rect GridLayout::CellRect(int index) const {
    int columns = ColumnCount();
    int column = index % columns, row = index / columns;
    Rect r = LocalRect();
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromTop = startCorner == GridCorner::UpperLeft || startCorner == GridCorner::UpperRight;
    float across = static_cast<float>(column) * (cellSize.x + spacing.x);
    float down = static_cast<float>(row) * (cellSize.y + spacing.y);
    float x = fromRight ? r.x + r.w - padding.right - cellSize.x - across : r.x + padding.left + across;
    float y = fromTop ? r.y + r.h - padding.top - cellSize.y - down : r.y + padding.bottom + down;
    return {x, y, cellSize.x, cellSize.y};
}

uint64_t GridLayout::Signature() const {
    uint64_t hash = Mix(0, static_cast<uint64_t>(constraintCount));
    hash = Mix(hash, static_cast<uint64_t>(startCorner));
    for (float f : {cellSize.x, cellSize.y, spacing.x, spacing.y, padding.left, padding.right, padding.top,
                    padding.bottom, Size().x, Size().y}) {
        hash = Mix(hash, Bits(f));
    }
    // By id: a new cell may sit at the address of one freed before it.
    for (const auto& child : Children()) hash = Mix(hash, child->Id() * 2 + (child->ActiveSelf() ? 1 : 0));
    return hash;
}

void GridLayout::PlaceChildren() {
    Rect own = LocalRect();
    int index = 0;
    for (const auto& child : Children()) {
        auto* cell = dynamic_cast<UINode*>(child.get());
        // Skipped children take no index, so they leave no hole.
        if (!cell || !cell->ActiveSelf()) continue;
        Rect r = CellRect(index++);
        // Anchored at the grid's bottom-left corner, sized to the cell, whatever its pivot.
        cell->SetAnchors({0, 0}, {0, 0});
        cell->SetSizeDelta(cellSize);
        // The anchored position is where the pivot goes, so the pivot's share of the cell is added
        // to its corner.
        cell->SetAnchoredPosition(Vec2{r.x - own.x, r.y - own.y} + cellSize.Scaled(cell->Pivot()));
    }
    // Stored on direct calls too, so the next layout pass doesn't place unchanged cells again.
    placedSignature_ = Signature();
}

void GridLayout::LayoutChildren() {
    if (Signature() != placedSignature_) PlaceChildren();
}

}  // namespace engine
