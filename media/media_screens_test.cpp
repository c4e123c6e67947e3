#include <gtest/gtest.h>

#include "engine/core/test_frame.h"
#include "engine/ui/test_scene.h"
#include "media/audio_player_popup_layout.h"
#include "media/flash_card_popup_layout.h"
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

}  // namespace
