// The marker drawn over a white screen, read back pixel by pixel.
#include "games/grid/grid_marker_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/test_scene.h"
#include "engine/world/camera.h"
#include "games/grid/game05_main_layout.h"

namespace {

// A trace across three cells in a row, its points off the pixel grid as a finger leaves them:
// the two segments meet in line, and the marker must run on without a lighter seam there.
TEST(GridMarkerLineTest, SegmentsInLineMeetWithoutASeam) {
    engine::testing::TestScene scene;
    auto* white = scene.canvas->AddChild<engine::Image>("white");
    white->SetAnchors({0, 0}, {1, 1});
    white->SetSizeDelta({0, 0});
    auto* camera = scene.canvas->AddChild<engine::Camera>("MainCamera");
    camera->orthographicSize = 5;  // 108 pixels a world unit on 1080 rows
    auto* marker = scene.canvas->AddChild<GridMarkerLine>("markerLine");
    marker->SetAnchors({0, 0}, {1, 1});
    marker->SetSizeDelta({0, 0});
    marker->startColor = engine::Color::FromRGBA8(255, 77, 64, 100);
    const std::vector<engine::Vec2> trace = {{-2.0037f, 0.0041f}, {0.0049f, 0.0041f}, {2.0061f, 0.0041f}};
    marker->SetPositions(trace);

    const engine::PixelBuffer pixels = scene.DrawnPixels();
    ASSERT_GT(pixels.width, 0);

    const int row = 540;
    const engine::Color marked = pixels.At(960 - 100, row);
    ASSERT_NE(marked, engine::Color::White());
    for (int x = 960 - 100; x <= 960 + 100; ++x) EXPECT_EQ(pixels.At(x, row), marked) << "x " << x;
}

// A finger's trace doubles back and crosses itself, its points closer than the line is wide: the
// translucent colour is painted once everywhere, never darker where segments overlap, and a turn
// is rounded (no mitre corner sticks out).
TEST(GridMarkerLineTest, OverlapsArePaintedOnceAndTurnsAreRound) {
    engine::testing::TestScene scene;
    auto* white = scene.canvas->AddChild<engine::Image>("white");
    white->SetAnchors({0, 0}, {1, 1});
    white->SetSizeDelta({0, 0});
    auto* camera = scene.canvas->AddChild<engine::Camera>("MainCamera");
    camera->orthographicSize = 5;  // 108 pixels a world unit, the line 86 pixels wide
    auto* marker = scene.canvas->AddChild<GridMarkerLine>("markerLine");
    marker->SetAnchors({0, 0}, {1, 1});
    marker->SetSizeDelta({0, 0});
    marker->startColor = LetterGridMain::LINE_COLOR;
    const std::vector<engine::Vec2> trace = {{-3, 0}, {0, 0},    {0.1f, 0.1f}, {0.2f, 0}, {0, -2},
                                             {0, 2},  {0.3f, 2}, {0.3f, -1},   {-2, -1}};
    marker->SetPositions(trace);
    const engine::PixelBuffer pixels = scene.DrawnPixels();
    ASSERT_GT(pixels.width, 0);

    const engine::Color marked = pixels.At(960 - 200, 540);  // the middle of the first segment
    ASSERT_NE(marked, engine::Color::White());
    int darker = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) darker += pixels.At(x, y).g < marked.g - 0.01f ? 1 : 0;
    }
    EXPECT_EQ(darker, 0) << "pixels painted twice";
    // The trace turns square at (0, 2) → (0.3, 2): a mitre would fill the corner beyond both.
    const engine::Vec2 corner = camera->WorldToScreen({-0.4f * 0.95f, 2 + 0.4f * 0.95f});
    EXPECT_EQ(pixels.At(static_cast<int>(corner.x), static_cast<int>(corner.y)), engine::Color::White());
}

// Relative luminance and contrast as the web's accessibility guidelines define them.
float Luminance(engine::Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(GridMarkerLineTest, TheLineStandsOutOnGame05sTilesAndTheLettersOnThem) {
    const GridLook& look = Game05MainLayout::Look();
    EXPECT_GE(Contrast(LetterGridMain::LINE_COLOR, look.cell), 3.0f);
    EXPECT_GE(Contrast(look.letter, look.cell), 4.5f);
}

}  // namespace
