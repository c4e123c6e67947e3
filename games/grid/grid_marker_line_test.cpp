// The marker drawn over a white screen, read back pixel by pixel.
#include "games/grid/grid_marker_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/test_scene.h"
#include "engine/world/camera.h"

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

}  // namespace
