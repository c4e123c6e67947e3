/*
 * Checks the anchored-rectangle formulas on plain numbers, with no nodes or canvas. A table of
 * anchor settings goes through ComputeRectLayout against one shared parent, and LocalRect is tried
 * with three pivots. The numbers are exact in float, so plain equality is enough.
 */
#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Rect kParent{-960, -540, 1920, 1080};  // a full-screen parent with its pivot in the centre

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    Vec2 expectedReference, expectedSize;
};

TEST(ComputeRectLayout, AnchorsPivotAndSizeDelta) {
    // The top bar, worked through: both anchors are at the parent's top, so the span is 1920 by 0
    // starting at (-960, 540). Pivot (0.5, 1) moves the reference to (0, 540), and sizeDelta adds
    // the whole height of 150.
    const LayoutCase cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {120, 120}, {-960, -540}, {120, 120}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {50, 60}, {960, 540}, {50, 60}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1920, 1080}},
        {"stretch with 20 margin each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {1880, 1040}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 540}, {1920, 150}},
        {"left half, pivot at left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {-960, 0}, {960, 1080}},
    };
    for (const LayoutCase& c : cases) {
        RectLayout layout = ComputeRectLayout(kParent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        EXPECT_EQ(layout.anchorReference, c.expectedReference) << c.what;
        EXPECT_EQ(layout.size, c.expectedSize) << c.what;
    }
}

TEST(LocalRect, PivotIsTheOrigin) {
    EXPECT_EQ(LocalRect({200, 100}, {0.5f, 0.5f}), (Rect{-100, -50, 200, 100}));
    EXPECT_EQ(LocalRect({200, 100}, {0, 0}), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(LocalRect({200, 100}, {1, 1}), (Rect{-200, -100, 200, 100}));
}

}  // namespace
}  // namespace engine
