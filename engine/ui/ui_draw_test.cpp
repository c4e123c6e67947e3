// Draws small canvases with the software renderer and reads the pixels back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/allocation_hook.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/test_scene.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using testing::Place;

constexpr Color kRed{1, 0, 0, 1};

// The limits leave room for rounding and blending, so a pixel need not be exactly pure.
bool IsRed(Color c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}
bool IsBlack(Color c) {
    return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f;
}

// Offscreen frame and canvas are both 200x100 at one unit per pixel, so a rectangle's canvas
// coordinates are also the pixels to read back.
class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::Offscreen(200, 100);
        ASSERT_NE(renderer, nullptr);
        Canvas::SetScreenSize({200, 100});
        scene.canvas->scaler.referenceResolution = {200, 100};  // one canvas unit per pixel
    }
    // The screen size is set on the Canvas class, not on this canvas, so it would carry over into
    // later tests; this puts back the size TestScene starts with.
    void TearDown() override { Canvas::SetScreenSize({1920, 1080}); }

    PixelBuffer Draw() {
        renderer->BeginFrame(Color::Black());
        Canvas::DrawAll(*renderer);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }
    // No sprite is set, so the image is a plain red area whose shape comes from its type and fill
    // alone.
    Image* RedImage(Rect r) {
        auto* image = Place<Image>(scene.canvas.get(), "image", r);
        image->color = kRed;
        return image;
    }

    testing::TestScene scene;
    std::unique_ptr<Renderer> renderer;
};

// Each case draws one 100x100 image and probes points on both sides of the expected fill edge.
TEST_F(UiDrawTest, FilledImagesShowTheirFraction) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> filled, empty;  // pixels relative to the image's centre (50, 50)
    };
    // A quarter from the right covers x 75 to 100, so offset 40 (x 90) is red and offset 20 (x 70)
    // is black. Clockwise from the bottom sweeps towards the left, so a quarter fills the
    // bottom-left part, and three quarters from the top leave just the top-left empty.
    const Case cases[] = {
        {"horizontal half from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{-40, 0}, {-5, 30}},
         {{5, 0}, {40, 0}}},
        {"horizontal quarter from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {{40, 0}},
         {{20, 0}, {-40, 0}}},
        {"vertical 0.3 from the bottom",
         FillMethod::Vertical,
         0,
         true,
         0.3f,
         {{0, -40}},
         {{0, -10}, {0, 40}}},
        {"radial quarter from the bottom, clockwise",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         {{-20, -20}},
         {{20, -20}, {-20, 20}, {20, 20}}},
        {"radial quarter from the bottom, counter-clockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {{20, -20}},
         {{-20, -20}, {-20, 20}, {20, 20}}},
        {"radial three quarters from the top, clockwise",
         FillMethod::Radial360,
         2,
         true,
         0.75f,
         {{20, 20}, {20, -20}, {-20, -20}},
         {{-20, 20}}},
        {"nothing at 0", FillMethod::Horizontal, 0, true, 0, {}, {{-40, 0}, {40, 0}}},
    };
    for (const Case& c : cases) {
        Image* image = RedImage({0, 0, 100, 100});
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        PixelBuffer frame = Draw();
        // Pixel rows count upwards from the bottom, as the canvas does: offset -40 reads row 10,
        // near the bottom edge.
        for (Vec2 p : c.filled)
            EXPECT_TRUE(IsRed(frame.At(50 + int(p.x), 50 + int(p.y))))
                << c.what << " at " << p.x << "," << p.y;
        for (Vec2 p : c.empty)
            EXPECT_TRUE(IsBlack(frame.At(50 + int(p.x), 50 + int(p.y))))
                << c.what << " at " << p.x << "," << p.y;
        // The image has to be gone before the next case draws, or its red would show where that
        // case expects black.
        image->Destroy();
        Node::FlushDestroyed();
    }
}

TEST_F(UiDrawTest, SlicedImageKeepsItsCornersAtTheirSize) {
    // 40x40 picture: red, with its four 10x10 corners clear (a stand-in for rounded corners).
    std::vector<uint8_t> pixels(40 * 40 * 4);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            bool corner = (x < 10 || x >= 30) && (y < 10 || y >= 30);
            uint8_t* p = &pixels[static_cast<size_t>((y * 40 + x) * 4)];
            // Green and blue stay at the vector's initial 0; only alpha tells the corners from the
            // rest.
            p[0] = 255, p[3] = corner ? 0 : 255;
        }
    }
    Image* image = Place<Image>(scene.canvas.get(), "panel", {0, 0, 160, 100});
    image->sprite = Texture::FromPixels(40, 40, pixels.data(), "panel");
    image->type = ImageType::Sliced;
    image->borders = {10, 10, 10, 10};
    PixelBuffer frame = Draw();
    // With borders of 10 the clear corners stay 10x10 on the 160x100 panel, so (5,5) and (155,95)
    // fall inside them. A simple stretch, 4 times wider and 2.5 times taller, would make them
    // 40x25 and reach (15,15).
    EXPECT_TRUE(IsBlack(frame.At(5, 5)));
    EXPECT_TRUE(IsBlack(frame.At(155, 95)));
    EXPECT_TRUE(IsRed(frame.At(15, 15)));  // a simple stretch would still be clear here
    // One probe each for the bottom edge, the left edge and the middle, the parts that do stretch.
    EXPECT_TRUE(IsRed(frame.At(80, 5)));
    EXPECT_TRUE(IsRed(frame.At(5, 50)));
    EXPECT_TRUE(IsRed(frame.At(80, 50)));
}

TEST_F(UiDrawTest, SlicedImageAtAFractionalScaleLeavesNoHairlineBetweenItsParts) {
    std::vector<uint8_t> pixels(40 * 40 * 4);
    // The picture is solid red, so a pixel inside the sign that is not red can only come from a
    // gap or a blended seam between the slices.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 255, pixels[i + 3] = 255;
    auto* holder = Place<UINode>(scene.canvas.get(), "holder", {0, 0, 200, 100});
    holder->localScale = {0.75f, 0.75f};  // a scaled scene, like the road of a game
    // At 0.75 the sign spans about x 2.5 to 168.9 and y 8 to 84, within the frame. The 13-unit
    // borders become 9.75 pixels, so the slices meet between whole pixels.
    Image* image = Place<Image>(holder, "sign", {3.3f, 10.7f, 221.9f, 101.3f});
    image->sprite = Texture::FromPixels(40, 40, pixels.data(), "sign");
    image->type = ImageType::Sliced;
    image->borders = {13, 13, 13, 13};
    PixelBuffer frame = Draw();
    const Rect r = image->RectInWorld();
    // The two-pixel inset keeps the sign's own partly covered outer edge out of the check.
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.h) - 2; y += 3) {
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.w) - 2; ++x) {
            ASSERT_TRUE(IsRed(frame.At(x, y))) << x << "," << y;
        }
    }
}

// A drawing whose left half is red and right half blue at whatever size it is made; it counts the
// sizes it was asked for.
std::shared_ptr<Texture> HalvedDrawing(int width, int height, std::vector<std::pair<int, int>>& made) {
    // The callback holds `made` by reference, so the drawing must not be made again once that
    // vector is gone.
    return Texture::Deferred(width, height, "halves", [&made](int w, int h) {
        made.emplace_back(w, h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The right half takes what the left leaves, so an odd width is covered too: 5 splits into
        // 2 and 3.
        const SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
        SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        return surface;
    });
}

TEST_F(UiDrawTest, ADrawingIsMadeWhenFirstDrawnAtTheSizeItIsDrawnAt) {
    std::vector<std::pair<int, int>> made;
    auto drawing = HalvedDrawing(160, 80, made);
    // Both images share one texture and cover 40x20 pixels, so a single making at that size serves
    // them.
    Image* small = Place<Image>(scene.canvas.get(), "small", {0, 0, 40, 20});
    small->sprite = drawing;
    // Half of it, filled from the left: the source rectangle maps onto the fewer pixels held.
    Image* fill = Place<Image>(scene.canvas.get(), "fill", {100, 0, 40, 20});
    fill->sprite = drawing;
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.5f;
    EXPECT_TRUE(made.empty());  // nothing made before a frame draws it
    EXPECT_EQ(drawing->Width(), 160);

    PixelBuffer frame = Draw();
    EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{40, 20}}));
    EXPECT_EQ(drawing->PixelWidth(), 40);
    EXPECT_EQ(drawing->Width(), 160);  // native size and borders stay in its own pixels
    // The small image changes colour at x 20, between the probes at 10 and 30. The half-filled one
    // spans 100 to 140 but shows only 100 to 120, taken from the red half of the drawing; 125 is
    // past the fill.
    EXPECT_TRUE(IsRed(frame.At(10, 10)));
    EXPECT_GT(frame.At(30, 10).b, 0.9f);
    EXPECT_TRUE(IsRed(frame.At(115, 10)));
    EXPECT_TRUE(IsBlack(frame.At(125, 10)));
    Draw();
    EXPECT_EQ(made.size(), 1u);  // held: not made again

    // Shown larger elsewhere (here with the canvas at half scale): made once more, at that size.
    scene.canvas->scaler.referenceResolution = {400, 200};
    // With these two hidden, the large image alone decides the size asked for: 200x100 units at
    // half scale are 100x50 pixels.
    small->SetActive(false);
    fill->SetActive(false);
    Image* large = Place<Image>(scene.canvas.get(), "large", {0, 0, 200, 100});
    large->sprite = drawing;
    frame = Draw();
    EXPECT_EQ(made.back(), (std::pair<int, int>{100, 50}));
    // The halves now meet at x 50.
    EXPECT_TRUE(IsRed(frame.At(20, 20)));
    EXPECT_GT(frame.At(80, 20).b, 0.9f);
    // Never above its own size, however large it is drawn.
    large->SetSizeDelta({1000, 500});
    // 1000x500 units at half scale would be 500x250 pixels, well over the drawing's 160x80.
    Draw();
    EXPECT_EQ(made.back(), (std::pair<int, int>{160, 80}));
}

TEST_F(UiDrawTest, ClippedChildrenAndFadedGroupsDraw) {
    auto* viewport = Place<UINode>(scene.canvas.get(), "viewport", {0, 0, 100, 100});
    viewport->clipChildren = true;
    // The item spans x 50 to 150 and the viewport ends at 100, so the pixel at 90 is kept and the
    // one at 110 is cut off.
    Image* item = Place<Image>(viewport, "item", {50, 0, 100, 100});
    item->color = kRed;
    PixelBuffer frame = Draw();
    EXPECT_TRUE(IsRed(frame.At(90, 50)));
    EXPECT_TRUE(IsBlack(frame.At(110, 50)));

    viewport->SetOpacity(0.5f);  // a whole group fades
    frame = Draw();
    // Red at half opacity over the black background reads 0.5. The opacity is set on the viewport,
    // not on the item, so this also covers its passing down to children.
    EXPECT_NEAR(frame.At(90, 50).r, 0.5f, 0.02f);
}

TEST_F(UiDrawTest, PressedButtonDipsAndDarkens) {
    Button* button = Place<Button>(scene.canvas.get(), "button", {50, 20, 100, 60});
    button->color = kRed;
    button->pressDip = 10;
    // No release follows, so the button is still held when the frame is drawn.
    scene.events.Process({.position = {100, 50}, .down = true, .held = true});
    PixelBuffer frame = Draw();
    // The dip moves the button from y 20..80 to 10..70. Row 75 is therefore uncovered, and row 15,
    // below the resting rectangle, is covered only because of the dip; its red is 1 times the
    // pressed tint.
    EXPECT_TRUE(IsBlack(frame.At(100, 75)));  // the top edge came down
    EXPECT_NEAR(frame.At(100, 15).r, button->pressedTint.r, 0.02f);
}

TEST_F(UiDrawTest, TextDrawsInsideItsRectangle) {
    Text* label = Place<Text>(scene.canvas.get(), "label", {20, 20, 160, 60});
    label->text = "Hi";
    label->fontSize = 40;
    label->color = kRed;
    label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    PixelBuffer frame = Draw();
    // Which pixels light up depends on the glyph shapes, so the test counts lit pixels inside and
    // outside the rectangle instead of probing fixed points.
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            bool lit = frame.At(x, y).r > 0.3f;
            bool within = x >= 20 && x < 180 && y >= 20 && y < 80;
            (within ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    Vec2 preferred = label->PreferredSize();
    EXPECT_GT(preferred.x, 20);
    EXPECT_LT(preferred.x, 160);
}

TEST_F(UiDrawTest, LongTextWrapsAndShrinksToStayInsideItsRectangle) {
    Text* label = Place<Text>(scene.canvas.get(), "label", {20, 20, 160, 60});
    label->fontSize = 40;
    label->color = kRed;
    label->wordWrap = true;
    label->shrinkToFit = true;
    // Low enough for the long path, which has no space to break at and can only fit by shrinking.
    label->minFontSize = 4;
    label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    for (const char* text :
         {"Hi", "Cannot write /home/someone/.local/share/tobalo/DownloadAssets/sound_l1_u1.mp4",
          "many short words that go on and on and on and on"}) {
        label->text = text;
        // PreferredSize measures at scale 1, which is also the scale this canvas draws at, so the
        // measured size and the drawn frame come from the same fit.
        const Vec2 preferred = label->PreferredSize();
        EXPECT_LE(preferred.y, 60) << text;
        EXPECT_LE(preferred.x, 160) << text;
        PixelBuffer frame = Draw();
        int inside = 0, outside = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                bool within = x >= 20 && x < 180 && y >= 20 && y < 80;
                (within ? inside : outside) += frame.At(x, y).r > 0.3f ? 1 : 0;
            }
        }
        EXPECT_GT(inside, 20) << text;
        EXPECT_EQ(outside, 0) << text;
    }
    // The same label has just shrunk for longer strings; a new text has to start again from
    // fontSize 40.
    label->text = "Hi";
    EXPECT_GT(label->PreferredSize().y, 30) << "a text that fits keeps its size";
}

// The font size is the largest: a word too wide for one line shrinks whole, a wrapped text
// breaks only between words, and a text that cannot fit even at the smallest size says so.
TEST_F(UiDrawTest, ALabelShrinksUntilItFitsAndSaysWhenItCannot) {
    Text* label = Place<Text>(scene.canvas.get(), "label", {0, 0, 300, 80});
    label->fontSize = 80;
    label->text = "thermometer";
    // `one` refers to the label's cached fit, so it has to be checked before FitAt is asked about
    // a changed label.
    const Text::Fit& one = label->FitAt(1);
    EXPECT_LT(one.fontSize, 80);
    EXPECT_GE(one.fontSize, label->minFontSize);
    EXPECT_EQ(one.lines, std::vector<std::string>{"thermometer"});
    EXPECT_TRUE(one.fits);

    label->wordWrap = true;
    label->SetSize({300, 200});
    label->text = "a thermometer";
    // At scale 2 the box is 600x400 pixels, and whole pixel sizes give font sizes in steps of half
    // a unit.
    const Text::Fit& wrapped = label->FitAt(2);
    // The space at the break is trimmed, hence "a" and not "a ".
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"a", "thermometer"}));
    EXPECT_TRUE(wrapped.fits);

    // The text, box and scale are unchanged; minFontSize is part of the cache key, so changing it
    // alone forces a new fit.
    label->minFontSize = 70;
    EXPECT_FALSE(label->FitAt(2).fits) << "too wide even at its smallest";
    label->shrinkToFit = false;
    // Without shrinking, the full size is reported whether or not the text fits.
    EXPECT_EQ(label->FitAt(2).fontSize, 80);
}

// A label is drawn every frame: asking for the fit it already has costs no allocation, even for a
// text too long to be stored inside the string itself; a new text is fitted anew.
TEST_F(UiDrawTest, ALabelsFitIsAskedAgainWithoutAllocating) {
    Text* label = Place<Text>(scene.canvas.get(), "label", {0, 0, 900, 200});
    label->wordWrap = true;
    label->text = "Drag your finger across the letters to complete the word.";
    // This first call does the fitting and fills the cache, so its allocations fall before the
    // counter is read.
    ASSERT_FALSE(label->FitAt(2).lines.empty());
    const long before = heapAllocations.load();
    // The scale must stay at 2 here, since another one would miss the cache and lay the text out
    // again.
    for (int frame = 0; frame < 10; ++frame) label->FitAt(2);
    EXPECT_EQ(heapAllocations.load() - before, 0);
    label->text = "Tap on the cards to match the pictures with the correct words, one pair at a time.";
    // rfind limited to position 0 is a starts-with check, so where the first line breaks does not
    // matter.
    EXPECT_EQ(label->FitAt(2).lines.front().rfind("Tap on", 0), 0u) << "a new text is fitted anew";
}

}  // namespace
}  // namespace engine
