/*
 * Renders small scenes into a 200 x 100 offscreen target and checks single pixels and the recorded
 * draw order. The fixture builds a renderer, a root node and a camera; Draw runs one frame through
 * the pass and reads the pixels back. With 10 px per unit and the world origin at pixel (100, 50),
 * each expected pixel follows from a node's position and size.
 */
#include "engine/world/world_pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/test_frame.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/world/camera.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
namespace {

// The buffer holds four bytes per pixel, so the loop appends one RGBA group for each of the w * h
// pixels.
std::shared_ptr<Texture> Solid(int w, int h, Color c, const std::string& name) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.R8(), c.G8(), c.B8(), c.A8()});
    return Texture::FromPixels(w, h, rgba.data(), name);
}

// The tolerance of 0.02 is about 5 steps of 255, which absorbs rounding in the 8-bit target. Alpha
// is not compared.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

class WorldPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetCore();
        renderer = Renderer::Offscreen(200, 100);
        ASSERT_TRUE(renderer);
        Camera::SetScreenSize({200, 100});
        root = Node::CreateRoot("root");
        camera = root->AddChild<Camera>("mainCamera");  // size 5: 10 px per unit
    }
    // The screen size is static on Camera, so it would otherwise carry over into the next test.
    void TearDown() override { Camera::SetScreenSize({1920, 1080}); }
    PixelBuffer Draw() {
        renderer->BeginFrame(Color::Black());
        pass.Draw(*renderer);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Node> root;
    Camera* camera = nullptr;
    WorldPass pass;
};

TEST_F(WorldPassTest, SpritesDrawWhereTheCameraPutsThemInSortingOrder) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    auto* front = root->AddChild<SpriteRenderer>("front");
    front->sprite = Solid(20, 20, red, "red");  // 0.2 x 0.2 units at 100 px per unit
    front->localScale = {10, 10};               // 2 x 2 units: 20 x 20 px
    front->sortingOrder = 4;
    auto* back = root->AddChild<SpriteRenderer>("back");
    back->sprite = Solid(20, 20, blue, "blue");
    back->localScale = {10, 10};
    back->localPosition = {1, 0};  // overlaps the right half of the front one
    back->sortingOrder = 1;

    PixelBuffer pixels = Draw();
    EXPECT_EQ(pass.LastDrawOrder(), (std::vector<WorldDrawable*>{back, front}));
    // Front covers x 90 to 110 and back covers 100 to 120, so both lie under this pixel and the
    // higher sortingOrder shows.
    EXPECT_TRUE(Near(pixels.At(100, 50), red));  // the world origin is the screen centre
    EXPECT_TRUE(Near(pixels.At(115, 50), blue));
    EXPECT_TRUE(Near(pixels.At(60, 50), Color::Black()));

    camera->localPosition = {-5, 0};  // the view moves left: the world moves right
    pixels = Draw();
    // Five units at 10 px move the origin from 100 to 150.
    EXPECT_TRUE(Near(pixels.At(150, 50), red));

    front->SetActive(false);
    Draw();
    EXPECT_EQ(pass.LastDrawOrder(), (std::vector<WorldDrawable*>{back}));
}

TEST_F(WorldPassTest, LinesAreDrawnInWorldUnits) {
    auto* line = root->AddChild<LineRenderer>("markerLine");
    line->width = 0.8f;  // 8 px
    line->color = {0, 1, 0, 1};
    const Vec2 points[] = {{-5, 0}, {5, 0}};
    line->SetPositions(points);
    PixelBuffer pixels = Draw();
    // The line covers y 46 to 54 and x 50 to 150.
    EXPECT_TRUE(Near(pixels.At(100, 52), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(pixels.At(100, 60), Color::Black()));
    EXPECT_TRUE(Near(pixels.At(160, 50), Color::Black()));  // past the line's end
}

}  // namespace
}  // namespace engine
