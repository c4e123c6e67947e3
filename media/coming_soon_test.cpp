/*
 * Checks the media screens as their layouts build them: named and hidden at first, then showing a
 * detail text that reflects the data they were given. Each test builds its own screens under the
 * canvas of a fresh test scene.
 */
#include <gtest/gtest.h>

#include "engine/core/test_frame.h"
#include "engine/ui/test_scene.h"
#include "media/audio_player_popup_layout.h"
#include "media/flash_card_popup_layout.h"
#include "media/tobalo_player_layout.h"

namespace {

struct ComingSoonTest : ::testing::Test {
    void SetUp() override { engine::testkit::ResetCore(); }
    engine::testing::TestScene scene;
};

TEST_F(ComingSoonTest, ScreensAreNamedByTheirClassAndStartHidden) {
    const UIPopup* screens[] = {
        TobaloPlayerLayout::Build(scene.canvas.get()),
        AudioPlayerPopupLayout::Build(scene.canvas.get()),
        FlashCardPopupLayout::Build(scene.canvas.get()),
    };
    // The name is compared with ClassName, so a layout that passes a different node name fails
    // here.
    for (const UIPopup* screen : screens) {
        EXPECT_EQ(screen->name, screen->ClassName());
        EXPECT_FALSE(screen->ActiveSelf()) << screen->name;
    }
}

TEST_F(ComingSoonTest, MediaScreensShowWhatTheyWereGivenWhenShown) {
    TobaloPlayer* player = TobaloPlayerLayout::Build(scene.canvas.get());
    player->SetVideoPath("/data/DownloadAssets/sound/sound_l1_u3.mp4");
    player->ShowWithMotion(MotionType::LR);
    EXPECT_TRUE(player->ActiveSelf());
    // The detail is expected to hold the file name alone, without its folders.
    EXPECT_EQ(player->Detail(), "sound_l1_u3.mp4");

    FlashCardPopup* cards = FlashCardPopupLayout::Build(scene.canvas.get());
    FlashCardData record;
    record.book = "L1";
    // One default entry is enough for the count, and SetData accepts null for the sprites.
    record.data.resize(1);
    cards->SetData(record, nullptr);
    cards->Show();
    EXPECT_EQ(cards->Detail(), "1 card is ready");

    AudioPlayerPopup* audio = AudioPlayerPopupLayout::Build(scene.canvas.get());
    // Only the book is set and no track library, so the screen is expected to report loading.
    audio->SetBookType(BookType::L3);
    audio->ShowWithMotion(MotionType::LR);
    EXPECT_EQ(audio->Detail(), "Level 3 tracks are loading");
}

}  // namespace
