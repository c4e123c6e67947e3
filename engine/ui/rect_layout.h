// Anchored-rectangle math (the authored layouts use the anchor/pivot model of common UI editors),
// kept apart from the node so it can be checked on plain numbers.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct RectLayout {
    Vec2 anchorReference;  // where the pivot sits, in the parent's space, when anchoredPosition is 0
    Vec2 size;
};

// A child's size stretches with the span between its anchors (fractions of the parent's rect) plus
// sizeDelta; its pivot is placed at the pivot-weighted point between the anchors.
constexpr RectLayout ComputeRectLayout(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                       Vec2 sizeDelta) {
    Vec2 parentSize{parentRect.w, parentRect.h};
    Vec2 minCorner = Vec2{parentRect.x, parentRect.y} + parentSize.Scaled(anchorMin);
    Vec2 span = parentSize.Scaled(anchorMax - anchorMin);
    return {minCorner + span.Scaled(pivot), span + sizeDelta};
}

// The rectangle in the node's own space: the pivot is the origin.
constexpr Rect LocalRect(Vec2 size, Vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
