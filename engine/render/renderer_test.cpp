#include "engine/render/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/at_freed_address.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compares channel by channel, alpha included. The default tolerance is about five steps of 255,
// which absorbs 8-bit rounding: half intensity reads back as 127 or 128, not exactly 0.5.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::Offscreen(100, 50);
        // A fatal failure here makes gtest skip the test body, so the tests can use the pointer
        // without checking it.
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(Color::Black());
    }
    // Usable once per open frame; a test that needs a second picture has to begin another frame
    // first.
    PixelBuffer Finish() {
        renderer->EndFrame();
        return renderer->ReadPixels();
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, FilledRectLandsAtYUpPixels) {
    // Covers x 10..30 and y 5..15. Were y counted downwards, the rectangle would show at y 35..45
    // instead, which is what the black check at (15, 40) rules out.
    renderer->FillRect({10, 5, 20, 10}, kRed);
    PixelBuffer frame = Finish();
    EXPECT_TRUE(Near(frame.At(15, 8), kRed));
    EXPECT_TRUE(Near(frame.At(15, 40), Color::Black()));
    EXPECT_TRUE(Near(frame.At(5, 8), Color::Black()));
    // Row 0 of the buffer is the top of the picture: y = 8 is row 41.
    const uint8_t* raw = frame.rgba.data() + (41 * 100 + 15) * 4;
    EXPECT_EQ(raw[0], 255);
    // Row 8 from the top is y = 41, well above the rectangle, so its red byte is still the
    // background's.
    EXPECT_EQ(frame.rgba[(8 * 100 + 15) * 4], 0);
}

TEST_F(RendererTest, QuadTurnsCounterClockwiseAboutItsPivot) {
    // 40 x 10 centred at (50, 25), turned a quarter: 10 wide, 40 high.
    renderer->DrawQuad(nullptr, {50, 25}, {40, 10}, 90, {0.5f, 0.5f}, kRed);
    // A picture with its pivot at the left end: a 30 degree turn lifts the far end.
    const uint8_t white[] = {255, 255, 255, 255};
    auto texture = Texture::FromPixels(1, 1, white, "white");
    // The pivot is a fraction of the quad's size: (0, 0.5) is the middle of the left edge, and
    // that point is what lands on (0, 0).
    renderer->DrawQuad(texture.get(), {0, 0}, {40, 2}, 30, {0, 0.5f}, kBlue);
    PixelBuffer frame = Finish();
    // Upright, the turned quad covers x 45..55 and y 5..45. Lying flat it would cover x 30..70 and
    // y 20..30, so the two red points are hit only after the turn and (34, 25) only without it.
    EXPECT_TRUE(Near(frame.At(50, 42), kRed));
    EXPECT_TRUE(Near(frame.At(50, 8), kRed));
    EXPECT_TRUE(Near(frame.At(34, 25), Color::Black()));
    // At x = 30 the strip's centre line is at 30 * tan 30 = 17.3, so y = 17 is within its half
    // thickness of 1.
    EXPECT_TRUE(Near(frame.At(30, 17), kBlue));  // (40cos30, 40sin30) is (34.6, 20)
    EXPECT_TRUE(Near(frame.At(30, 2), Color::Black()));
}

TEST_F(RendererTest, TintAndOpacityBlend) {
    const uint8_t red[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    auto texture = Texture::FromPixels(2, 2, red, "red");
    // The tint's alpha scales the picture's own: red at 0.5 over black gives 0.5 red, and the
    // frame's alpha stays 1.
    renderer->DrawTexture(*texture, {0, 0, 50, 50}, Color{1, 1, 1, 0.5f});
    renderer->FillRect({50, 0, 50, 50}, Color::White());
    // Black at 0.25 over white leaves 1 * (1 - 0.25) = 0.75 in each colour channel.
    renderer->FillRect({50, 0, 50, 50}, Color{0, 0, 0, 0.25f});
    PixelBuffer frame = Finish();
    EXPECT_TRUE(Near(frame.At(25, 25), Color{0.5f, 0, 0, 1}));
    EXPECT_TRUE(Near(frame.At(75, 25), Color{0.75f, 0.75f, 0.75f, 1}));
}

TEST_F(RendererTest, PictureTopRowDrawsAtTheTop) {
    // Pixels are given top row first: two red ones, then two blue ones.
    const uint8_t redOverBlue[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto texture = Texture::FromPixels(2, 2, redOverBlue, "flag");
    // A turn of 0.01 degrees about the lower left corner moves the far end by less than 0.02
    // pixels, so the quad can be checked as if it were upright.
    renderer->DrawQuad(texture.get(), {0, 0}, {100, 50}, 0.01f, {0, 0}, Color::White());
    // Only the lower half of the picture (uv y 0..0.5) stretched over a second strip.
    PixelBuffer frame = Finish();
    EXPECT_TRUE(Near(frame.At(50, 45), kRed));
    for (int y : {1, 5, 12, 20, 26, 30, 45, 49}) {
        Color c = frame.At(50, y);
        printf("y %d: %.2f %.2f %.2f\n", y, c.r, c.g, c.b);
    }
    EXPECT_TRUE(Near(frame.At(50, 5), kBlue));
}

// A video picture goes up as YUV planes and the renderer converts it: BT.601 red over blue.
TEST_F(RendererTest, YuvPictureDrawsInItsColoursTopRowAtTheTop) {
    auto texture = Texture::CreateYuv420(4, 4, "video");
    // Full-size luma takes 16 bytes and the two chroma planes, halved both ways, take 4 each.
    ASSERT_EQ(Texture::Yuv420Bytes(4, 4), 24u);
    ASSERT_EQ(Texture::Yuv420Bytes(5, 3), 15u + 2 * 3 * 2) << "chroma rounds up";
    std::vector<uint8_t> planes(24);
    // Index 0 is the upper half and index 1 the lower. For red, 1.164 * (81 - 16) + 1.596 * (240 -
    // 128) is about 254, with green and blue close to 0.
    const uint8_t y[2] = {81, 41}, u[2] = {90, 240}, v[2] = {240, 110};  // red, blue
    // Luma rows 0 and 1 take the red value, rows 2 and 3 the blue one, in step with the two chroma
    // rows.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) planes[static_cast<size_t>(row * 4 + col)] = y[row / 2];
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            // The U plane starts right after the 16 luma bytes and the V plane after U's four, at
            // 20.
            planes[static_cast<size_t>(16 + row * 2 + col)] = u[row];
            planes[static_cast<size_t>(20 + row * 2 + col)] = v[row];
        }
    texture->SwapYuv420(planes);
    EXPECT_EQ(planes.size(), 24u) << "the old picture comes back in the same buffer";
    renderer->DrawTexture(*texture, {0, 0, 100, 50});
    PixelBuffer frame = Finish();
    // The wider tolerance allows for whole-number YUV samples, which only come near the pure
    // colours.
    EXPECT_TRUE(Near(frame.At(50, 40), kRed, 0.08f));
    EXPECT_TRUE(Near(frame.At(50, 10), kBlue, 0.08f));
}

TEST_F(RendererTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    renderer->PushClip({0, 0, 50, 50});
    renderer->PushClip({25, 0, 50, 25});  // intersects to x 25..50, y 0..25
    renderer->FillRect({0, 0, 100, 50}, kRed);
    // Shares no point with the clip already in force, so the blue fill over the whole frame must
    // leave the red beneath it untouched.
    renderer->PushClip({80, 40, 10, 10});  // outside: nothing at all
    renderer->FillRect({0, 0, 100, 50}, kBlue);
    // Three pops match the three pushes; the corner fill after them shows that the full frame can
    // be drawn on again.
    renderer->PopClip();
    renderer->PopClip();
    renderer->PopClip();
    renderer->FillRect({95, 45, 5, 5}, kBlue);  // no clip any more
    PixelBuffer frame = Finish();
    // The points after this one each fail a different clip: (20, 10) is only in the first, (30,
    // 30) is above the second, (60, 10) is only in the second and (85, 45) only in the third.
    EXPECT_TRUE(Near(frame.At(30, 10), kRed));
    EXPECT_TRUE(Near(frame.At(20, 10), Color::Black()));
    EXPECT_TRUE(Near(frame.At(30, 30), Color::Black()));
    EXPECT_TRUE(Near(frame.At(60, 10), Color::Black()));
    EXPECT_TRUE(Near(frame.At(85, 45), Color::Black()));
    EXPECT_TRUE(Near(frame.At(97, 47), kBlue));
}

TEST_F(RendererTest, PolylineHasItsWidthAndFilledCorners) {
    const Vec2 corner[] = {{10, 10}, {60, 10}, {60, 45}};
    // A width of 6 reaches 3 to each side: the level part covers y 7..13 and the upright part x
    // 57..63. So y = 12 is inside, while y = 15 and x = 66 are outside.
    renderer->DrawPolyline(corner, 6, kRed);
    PixelBuffer frame = Finish();
    EXPECT_TRUE(Near(frame.At(35, 10), kRed));
    EXPECT_TRUE(Near(frame.At(35, 12), kRed));
    EXPECT_TRUE(Near(frame.At(35, 15), Color::Black()));
    // This point is right of the first segment's end at x = 60 and below the second one's start at
    // y = 10, so only the join can colour it.
    EXPECT_TRUE(Near(frame.At(62, 8), kRed));  // the mitre fills the outer corner
    EXPECT_TRUE(Near(frame.At(60, 30), kRed));
    EXPECT_TRUE(Near(frame.At(66, 30), Color::Black()));
}

TEST_F(RendererTest, ScreenshotIsAWholePng) {
    renderer->FillRect({0, 0, 10, 10}, kRed);
    renderer->EndFrame();
    const auto folder = std::filesystem::path(::testing::TempDir()) / "shots";
    const auto path = folder / "frame.png";
    // The test does not make the folder itself, so in a fresh temporary directory the call has to
    // create it.
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    auto texture = Texture::FromSurface(loaded, "shot");
    // The surface remains the caller's after FromSurface. It is freed before the assertion so that
    // a failure does not leak it.
    SDL_FreeSurface(loaded);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 100);
    EXPECT_EQ(texture->Height(), 50);
    // The last of the 50 rows is the bottom of the picture, where the red square at y 0..10 was
    // drawn.
    const uint8_t* bottomLeft = texture->Pixels().data() + (49 * 100) * 4;
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(bottomLeft[2], 0);

    // Folders cannot be created under /proc, so this exercises the failure result.
    EXPECT_FALSE(renderer->SaveScreenshot("/proc/no-such-place/frame.png"));
}

TEST_F(RendererTest, TexturesOutliveRenderersAndOtherThreads) {
    const uint8_t white[] = {255, 255, 255, 255};
    auto kept = Texture::FromPixels(1, 1, white, "kept");
    auto dropped = Texture::FromPixels(1, 1, white, "dropped");
    renderer->DrawTexture(*kept, {0, 0, 10, 10});
    renderer->DrawTexture(*dropped, {0, 0, 10, 10});
    renderer->EndFrame();
    // Gives up the test's last reference on another thread. The join makes sure this has happened
    // before the next frame begins.
    std::thread([texture = std::move(dropped)]() mutable { texture.reset(); }).join();
    renderer->BeginFrame(Color::Black());  // frees the one dropped elsewhere

    // The new renderer is created before the assignment destroys the old one. The texture still
    // held must then draw in a renderer that has never seen it.
    renderer = Renderer::Offscreen(20, 20);  // the first renderer took its GPU copies along
    renderer->BeginFrame(Color::Black());
    renderer->DrawTexture(*kept, {0, 0, 10, 10}, kRed);
    PixelBuffer frame = Finish();
    EXPECT_TRUE(Near(frame.At(5, 5), kRed));
}

// The renderer compares a frame with the one on screen: the same frame is not drawn, a small move
// redraws around the old and new places only, and a frame with other commands is drawn whole.
TEST_F(RendererTest, AChangedFrameRedrawsOnlyWhatChanged) {
    // Alpha is 200 as well, so the square is translucent and a partial redraw has to repaint the
    // blue beneath it to get the same pixels.
    const std::vector<uint8_t> green(4 * 4 * 4, 200);
    auto texture = Texture::FromPixels(4, 4, green.data(), "square");
    // Issues the complete scene on each call and returns whether EndFrame drew it; only the
    // square's place, the extra rectangle and the redraw mode vary.
    auto frame = [&](float x, bool extra, Renderer::Redraw redraw) {
        renderer->BeginFrame(Color::Black());
        renderer->FillRect({0, 0, 100, 50}, kBlue);
        renderer->DrawTexture(*texture, {x, 20, 10, 10});
        if (extra) renderer->FillRect({80, 5, 5, 5}, kRed);
        return renderer->EndFrame(redraw);
    };
    const uint64_t wholeScreen = 100 * 50;
    ASSERT_TRUE(frame(10, false, Renderer::Redraw::Changed));  // the first frame is drawn whole
    EXPECT_EQ(renderer->LastDrawnArea(), wholeScreen);
    EXPECT_FALSE(frame(10.3f, false, Renderer::Redraw::Changed));  // less than a pixel: the same
    EXPECT_TRUE(frame(14, false, Renderer::Redraw::Changed));
    // The old and new squares together span x 10..24 and y 20..30, 140 pixels, so a quarter of the
    // screen, 1250, leaves ample room for margins.
    EXPECT_LT(renderer->LastDrawnArea(), wholeScreen / 4);
    const PixelBuffer inPart = renderer->ReadPixels();
    EXPECT_TRUE(frame(14, true, Renderer::Redraw::Changed));
    EXPECT_EQ(renderer->LastDrawnArea(), wholeScreen);
    EXPECT_TRUE(frame(14, false, Renderer::Redraw::Full));
    // The full redraw shows the same scene as the picture saved after the partial one, so the two
    // must agree byte for byte.
    EXPECT_EQ(renderer->ReadPixels().rgba, inPart.rgba);
    // Five frames were submitted; the one that moved by 0.3 pixels was skipped and does not count.
    EXPECT_EQ(renderer->FramesDrawn(), 4u);
}

// Frames are compared by picture, not by address: a picture freed and another made in its block
// is another picture (drawn at the slow rate like any other swap), not new pixels of the old one
// (a video picture, drawn at once).
TEST_F(RendererTest, APictureMadeWhereAFreedOneWasIsAnotherPicture) {
    using Reused = testkit::AtFreedAddress<Texture>;
    auto picture = [](Color color, const char* name) {
        std::vector<uint8_t> rgba(4 * 4 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = color.R8(), rgba[i + 1] = color.G8(), rgba[i + 2] = color.B8(), rgba[i + 3] = 255;
        }
        std::shared_ptr<Texture> texture(new Reused(4, 4, name));
        texture->UpdatePixels(rgba.data(), 16);
        return texture;
    };
    auto frame = [&](Texture& texture, Renderer::Redraw redraw, double now) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawTexture(texture, {10, 10, 20, 20});
        return renderer->EndFrame(redraw, now);
    };
    auto texture = picture(kBlue, "blue");
    ASSERT_TRUE(frame(*texture, Renderer::Redraw::Changed, 0));
    const Texture* old = texture.get();
    texture.reset();
    texture = picture(kRed, "red");
    ASSERT_EQ(texture.get(), old);

    EXPECT_FALSE(frame(*texture, Renderer::Redraw::SlowMotion, 0.01));  // a swap waits its turn
    EXPECT_TRUE(frame(*texture, Renderer::Redraw::SlowMotion, 0.1));
    EXPECT_TRUE(Near(renderer->ReadPixels().At(20, 20), kRed));

    const uint8_t green[4 * 4 * 4] = {};
    texture->UpdatePixels(green, 16);  // new pixels in the same picture are shown at once
    EXPECT_TRUE(frame(*texture, Renderer::Redraw::SlowMotion, 0.11));
}

// Failure is reported as a null pointer, so a caller has to test the result before using it.
TEST(TextureTest, BadInputGivesNoTexture) {
    const uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::LoadImage(garbage, "garbage"), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 4, garbage, "empty"), nullptr);
    EXPECT_EQ(Texture::FromSurface(nullptr, "none"), nullptr);
    EXPECT_EQ(Texture::LoadImageFile("/no/such/file.png", "missing"), nullptr);
}

TEST(TextureTest, DecodesSvgAndPng) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'>"
        "<rect width='8' height='4' fill='#00ff00'/></svg>";
    // The bytes go in with an explicit length, and the name carries no file extension that could
    // tell the format.
    auto texture = Texture::LoadImage({reinterpret_cast<const uint8_t*>(svg.data()), svg.size()}, "green");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_EQ(texture->Pixels()[1], 255);
    EXPECT_EQ(texture->Name(), "green");
}

}  // namespace
}  // namespace engine
