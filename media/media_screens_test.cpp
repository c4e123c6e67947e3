#include <gtest/gtest.h>

#include "engine/core/test_frame.h"
#include "engine/ui/image.h"
#include "engine/ui/test_scene.h"
#include "media/audio_player_popup_layout.h"
#include "media/flash_card_popup_layout.h"
#include "media/media_style.h"
#include "media/tobalo_player_layout.h"

namespace {

// The scene builder relies on this: each screen is found by its class name and waits hidden.
TEST(MediaScreens, AreNamedByTheirClassAndStartHidden) {
    engine::testkit::ResetCore();
    engine::testing::TestScene scene;
    const UIPopup* screens[] = {
        TobaloPlayerLayout::Build(scene.canvas.get()),
        AudioPlayerPopupLayout::Build(scene.canvas.get()),
        FlashCardPopupLayout::Build(scene.canvas.get()),
    };
    for (const UIPopup* screen : screens) {
        EXPECT_EQ(screen->name, screen->ClassName());
        EXPECT_FALSE(screen->ActiveSelf()) << screen->name;
    }
}

// The audio player's bar is one pixel taller than the bar art's two round ends: that pixel row
// must stretch the art, not leave a light line along the middle of the bar.
TEST(MediaScreens, ABarTallerThanItsEndsHasNoLineThroughIt) {
    engine::testkit::ResetCore();
    engine::testing::TestScene scene;
    const engine::Color red = engine::Color::FromRGBA8(255, 0, 0);
    engine::Image* bar = MediaStyle::AddBar(scene.canvas.get(), "bar", red, {543, 41});
    bar->SetAnchoredPosition({600, 0});
    const engine::PixelBuffer pixels = scene.DrawnPixels();
    ASSERT_GT(pixels.width, 0);
    for (int y = 525; y <= 555; ++y) EXPECT_EQ(pixels.At(870, y), red) << "row " << y;
}

}  // namespace
