/*
 * Plays the mole game through a driven scene: it taps nodes by name, steps frames until a mole
 * with the wanted word is up, and reads score, step and panels. The cases cover dealing words,
 * winning, wrong taps, passing, retrying, and closing at rest and in motion; the last one checks
 * sign sizes without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/tween.h"
#include "games/game02/game02_test_scene.h"
#include "games/mole/game02_example_banner.h"
#include "games/mole/game02_main_layout.h"
#include "games/mole/game02_mole.h"

namespace {

using game02_testing::DrivingScene;
using game02_testing::FindNamed;
using game02_testing::Record;

struct MoleGameTest : ::testing::Test {
    void Open(const WordGameData::WordGame02Data& record) {
        game = Game02MainLayout::Build(scene.canvas.get());
        game->SetData(record, nullptr);
        game->ShowWithMotion(MotionType::LR);
        // Initialize creates the moles, so Moles() is empty before it.
        game->Initialize();
    }
    void TapOn(engine::Node* node) {
        auto* ui = dynamic_cast<engine::UINode*>(node);
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->ActiveInHierarchy()) << node->name;
        scene.Tap(ui->RectInWorld().Center());
    }
    void TapOn(std::string_view name) { TapOn(FindNamed(game, name)); }
    // Waits for a mole that is fully up with (or without) the answer and taps its body.
    Game02Mole* TapMole(bool answer) {
        // Bounded at 3600 frames, so a mole that fails to appear ends in a recorded failure and
        // null instead of an endless loop.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            for (Game02Mole* mole : game->Moles()) {
                // With answer false this accepts any raised mole whose word is not the answer.
                if (mole->IsShow() && (mole->GetExample() == game->CurrentAnswer()) == answer) {
                    TapOn(FindNamed(mole, "body"));
                    return mole;
                }
            }
            scene.Frames(1);
        }
        ADD_FAILURE() << "no mole came up at step " << game->CurrentStep();
        return nullptr;
    }
    bool EndPanelShown() { return scene.Shown("overPopup"); }
    bool MissionClearTitle() { return scene.Shown("starsGroup"); }

    DrivingScene scene;
    Game02Main* game = nullptr;
};

TEST_F(MoleGameTest, FiveMolesCarryTheFiveCandidatesAndOnlyAnUpMoleTakesATap) {
    Open(Record(8));
    ASSERT_EQ(game->Moles().size(), 5u);
    TapOn("startButton");
    std::vector<std::string> words;
    // ShowMoles deals the words to all signs at once, so they can be read while the moles are
    // still down.
    for (Game02Mole* mole : game->Moles()) words.push_back(mole->GetExample());
    std::sort(words.begin(), words.end());
    EXPECT_EQ(std::unique(words.begin(), words.end()), words.end());
    EXPECT_EQ(std::count(words.begin(), words.end(), game->CurrentAnswer()), 1);

    // A mole in its hole, on its way up or down, ignores the tap; fully up it takes it.
    Game02Mole* mole = game->Moles()[0];
    int taps = 0;
    // Replaces the game's own handler, so no judgement stops the mole and it goes on rising and
    // sinking.
    mole->ON_TOUCH_MOLE = [&](Game02Mole*) { ++taps; };
    int upFrames = 0, otherFrames = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // Clicked directly, past hit testing, and before the frame moves on, so IsShow belongs to
        // the same moment as the click.
        mole->OnPointerClick({});
        (mole->IsShow() ? upFrames : otherFrames)++;
        scene.Frames(1);
    }
    EXPECT_GT(upFrames, 0);
    EXPECT_GT(otherFrames, 0);
    EXPECT_EQ(taps, upFrames);
}

TEST_F(MoleGameTest, FiveCorrectMolesClearTheMission) {
    Open(Record(8, "HIGH"));
    TapOn("startButton");
    // A failed ASSERT in a helper leaves only that helper; HasFailure ends the loop here.
    for (int i = 0; i < 5 && !HasFailure(); ++i) {
        Game02Mole* mole = TapMole(true);
        ASSERT_NE(mole, nullptr);
        EXPECT_TRUE(mole->IsShow());     // it stays up with the answer
        TapOn(FindNamed(mole, "body"));  // a second tap on it counts nothing
        scene.Seconds(1);
        scene.Frames(2);
        EXPECT_EQ(game->CurrentScore(), i + 1);
    }
    EXPECT_TRUE(EndPanelShown());
    EXPECT_TRUE(MissionClearTitle());
    // NextStep ends the game before raising the step, so it stays at 5.
    EXPECT_EQ(game->CurrentStep(), 5);
}

TEST_F(MoleGameTest, AWrongMoleLeavesTheStepAndAPassOnFiveEntriesEndsInGameOver) {
    Open(Record(5));
    TapOn("startButton");
    Game02Mole* wrong = TapMole(false);
    ASSERT_NE(wrong, nullptr);
    scene.Seconds(1);
    scene.Frames(2);
    EXPECT_EQ(game->CurrentStep(), 1);
    EXPECT_EQ(game->CurrentScore(), 0);
    // The others come back with words of the step.
    Game02Mole* back = TapMole(true);
    ASSERT_NE(back, nullptr);
    scene.Seconds(1);
    scene.Frames(2);
    EXPECT_EQ(game->CurrentScore(), 1);

    TapOn("lowLevelPassButton");
    // The right answer moved to step 2 and the pass to step 3.
    EXPECT_EQ(game->CurrentStep(), 3);
    while (!EndPanelShown() && !HasFailure()) {
        TapMole(true);
        scene.Seconds(1);
        scene.Frames(2);
    }
    EXPECT_EQ(game->CurrentStep(), 5);
    // One point from step 1 and three from steps 3, 4 and 5; the passed step 2 gives none.
    EXPECT_EQ(game->CurrentScore(), 4);
    EXPECT_FALSE(MissionClearTitle());

    TapOn("retryButton");
    EXPECT_EQ(game->CurrentStep(), 1);
    EXPECT_NE(TapMole(true), nullptr);
}

TEST_F(MoleGameTest, ClosingLeavesOnlyTheTemplateMole) {
    Open(Record(6));
    const int nodes = game02_testing::CountNodes(scene.canvas.get());
    game->Hide();
    scene.Frames(1);
    EXPECT_LT(game02_testing::CountNodes(scene.canvas.get()), nodes);
    game->ShowWithMotion(MotionType::LR);
    game->Initialize();
    // CloseGame drops four moles and CreateMoles builds four again, so equal counts show that none
    // pile up.
    EXPECT_EQ(game02_testing::CountNodes(scene.canvas.get()), nodes);
}

// Closed while its moles move, the screen puts them at rest at once: no way down runs on under it.
TEST_F(MoleGameTest, ClosingMidMotionLeavesNoMoleMoving) {
    Open(Record(6));
    TapOn("startButton");
    ASSERT_NE(TapMole(false), nullptr);  // the wrong mole shakes, the others go down
    // Mole 0 is the one that survives closing, so it can still be inspected afterwards.
    Game02Mole* kept = game->Moles()[0];
    game->Hide();
    scene.Frames(1);
    EXPECT_FALSE(engine::TweenManager::IsTweening(FindNamed(kept, "bodyGroup")));
}

TEST(Game02ExampleBannerTest, TheSignFitsTheWiderLineAndIsAtLeast252Wide) {
    struct Case {
        const char* word;
        engine::Vec2 size;
    };
    // w 56, m 56, t 24, r 24, i 16, l 16, any other letter 36.
    for (Case c : {Case{"cat", {252, 100}}, Case{"watermelon", {356, 100}}, Case{"ice\ncream", {252, 140}},
                   Case{"swimming\npool", {308, 140}}}) {
        // For example "swimming" is 36+56+16+56+56+16+36+36 = 308 and "pool" 124, so 308 wins;
        // "cat" is only 96 and is raised to 252.
        EXPECT_EQ(Game02ExampleBanner::BannerSize(c.word), c.size) << c.word;
    }
}

}  // namespace
