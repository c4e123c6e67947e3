/*
 * Plays the driving game on a test scene, from the built layout through taps and frames to the end
 * panel. The fixture opens a game from a record, finds nodes by name and steps time by hand, with
 * 60 frames to a second. Most answers are given by calling Hit on a showing item, which leaves
 * steering and physics out; the jump and wrong-touch tests go through the physics world. The
 * game's speed, jump and state flags are static and outlive a test, so tests that depend on a
 * starting value set it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/driving/game08_back_ground_controller.h"
#include "games/driving/game08_item_controller.h"
#include "games/driving/game08_main_layout.h"
#include "games/driving/game08_player_controller.h"
#include "games/frame/progress_step_component.h"
#include "games/game02/game02_question_box.h"
#include "games/game02/game02_test_scene.h"
#include "model/tobalo_data_manager.h"

namespace {

using game02_testing::DrivingScene;
using game02_testing::FindNamed;
using game02_testing::Record;

struct DrivingGameTest : ::testing::Test {
    // Follows the order the game needs: the record first, then the showing, then Initialize, which
    // sets up the first question from that record.
    void Open(const WordGameData::WordGame02Data& record) {
        game = Game08MainLayout::Build(scene.canvas.get());
        game->SetData(record, nullptr);
        game->ShowWithMotion(MotionType::LR);
        game->Initialize();
    }
    void TapOn(std::string_view name) {
        auto* node = dynamic_cast<engine::UINode*>(FindNamed(game, name));
        // A failed ASSERT leaves just this helper, not the test that called it, so the test runs
        // on with the failure recorded.
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(node->ActiveInHierarchy()) << name;
        scene.Tap(node->RectInWorld().Center());
    }
    void Start() { TapOn("startButton"); }
    float RoadX() { return FindNamed(game, "bgGroupObj")->localPosition.x; }

    // Drives on until an item shows the answer (or another word) and returns it.
    Game08ItemController* ItemShowing(bool answer) {
        // The limit of 3600 frames is a minute of play; it turns an item that never comes into a
        // failure instead of an endless loop.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            for (Game08BackGroundController* panel : game->BackGrounds()) {
                Game08ItemController* item = panel->Item();
                // Comparing the match with the wish serves both cases: with the answer "sun", an
                // item "cat" gives false and so is the one returned for ItemShowing(false).
                if (item->ActiveInHierarchy() && (item->ItemName() == game->CurrentAnswer()) == answer)
                    return item;
            }
            scene.Frames(1);
        }
        ADD_FAILURE() << "no item came for step " << game->CurrentStep();
        return nullptr;
    }
    void Touch(bool answer) {
        // A null item needs no failure here, as ItemShowing has already recorded one.
        if (Game08ItemController* item = ItemShowing(answer)) item->Hit();
    }
    // A correct touch, its mark and the word's sound, until the next step stands.
    void AnswerCorrectly() {
        Touch(true);
        // The score comes on the 60th frame and the next step within two more, so 62 frames carry
        // the game across.
        scene.Seconds(1);
        scene.Frames(2);
    }
    void Pass() {
        TapOn(FindNamed(game, "lowLevelGroup")->ActiveInHierarchy() ? "lowLevelPassButton"
                                                                    : "highLevelPassButton");
    }
    bool PassShown() {
        return scene.Shown("lowLevelPassButton") || scene.Shown("lowLevelPassButton2") ||
               scene.Shown("highLevelPassButton");
    }
    bool EndPanelShown() { return scene.Shown("overPopup"); }
    bool MissionClearTitle() { return scene.Shown("starsGroup"); }
    int LitSteps() {
        auto* row = dynamic_cast<ProgressStepComponent*>(FindNamed(game, "progressStepComponent"));
        // A step counts as lit by the name of the sprite it shows, so renaming that picture breaks
        // this count.
        int lit = 0;
        for (const engine::Image* icon : row->ProgressImages()) lit += icon->sprite->Name() == "game_step_on";
        return lit;
    }

    DrivingScene scene;
    Game08Main* game = nullptr;
};

TEST(DrivingJumpForceTest, ScaledByTheAspectAgainst16To9WithTruncation) {
    struct Case {
        float width, height;
        int jumpY;
    };
    // The default aspect 1.777778 is a touch more than 16/9, so 1920x1080 gives 4999.999, cut to
    // 4999. In the same way 4:3 gives just under 3750, 16:10 just under 4500 and 2:1 just under
    // 5625.
    for (Case c :
         {Case{1920, 1080, 4999}, Case{2048, 1536, 3749}, Case{1920, 1200, 4499}, Case{2160, 1080, 5624}}) {
        // ScaleJumpVector works once per process, so the flag and both values go back to their
        // start before each case.
        Game08Main::IS_SET_JUMP_VECTOR = false;
        Game08Main::JUMP_VECTOR_X = 0;
        Game08Main::JUMP_VECTOR_Y = 5000;
        Game08Main::ScaleJumpVector(c.width / c.height);
        EXPECT_EQ(Game08Main::JUMP_VECTOR_Y, c.jumpY) << c.width << "x" << c.height;
        EXPECT_EQ(Game08Main::JUMP_VECTOR_X, 0);
    }
}

TEST_F(DrivingGameTest, TheJumpForceIsScaledOncePerProcessHoweverOftenTheGameOpens) {
    Game08Main::IS_SET_JUMP_VECTOR = false;
    Game08Main::JUMP_VECTOR_Y = 5000;
    Open(Record(8));
    EXPECT_EQ(Game08Main::JUMP_VECTOR_Y, 4999);
    game->Hide();
    // A second scaling would show up here: at 4:3 the force would fall to 3749.
    engine::Camera::SetScreenSize({2048, 1536});  // a 4:3 screen now
    game->ShowWithMotion(MotionType::LR);
    game->Initialize();
    EXPECT_EQ(Game08Main::JUMP_VECTOR_Y, 4999);

    Start();
    const float restY = game->Player()->localPosition.y;
    TapOn("sky");
    EXPECT_EQ(game->Player()->JumpVector(), engine::Vec2(0, 4999));
    // A quarter of a second is enough to see the car in the air, and the three seconds further
    // down leave time for it to land.
    scene.Frames(15);
    EXPECT_GT(game->Player()->localPosition.y, restY + 100);  // the force lifts the car off the road
    scene.Seconds(3);
    EXPECT_NEAR(game->Player()->localPosition.y, restY, 3);  // and gravity brings it back
}

TEST_F(DrivingGameTest, AWrongTouchPausesTheRoadForASecondAndLeavesTheStep) {
    Open(Record(8));
    Start();
    Game08ItemController* item = ItemShowing(false);
    ASSERT_NE(item, nullptr);
    // The car meets the item through the physics world, and stays in it for a while.
    game->Player()->SetWorldPosition(item->WorldPosition());
    // With its speed cleared, the car has no leftover motion to carry it out of the item before
    // the contact is found.
    game->Player()->SetVelocity({});
    scene.Frames(1);
    EXPECT_FALSE(item->ActiveInHierarchy());
    EXPECT_TRUE(scene.Shown("displayCorrect"));
    EXPECT_TRUE(Game08Main::IS_PAUSE_GAME);

    const float pausedAt = RoadX();
    // Together with the frame of the contact this makes 59, still inside the second. The next
    // three go past its end, and one more lets the road move again.
    scene.Frames(58);
    EXPECT_EQ(RoadX(), pausedAt);
    scene.Frames(3);
    EXPECT_FALSE(Game08Main::IS_PAUSE_GAME);
    EXPECT_FALSE(scene.Shown("displayCorrect"));
    scene.Frames(1);
    // The road slides left, so progress means a smaller x.
    EXPECT_LT(RoadX(), pausedAt);
    EXPECT_EQ(game->CurrentStep(), 1);
    EXPECT_EQ(game->CurrentScore(), 0);
    EXPECT_EQ(LitSteps(), 0);
}

TEST_F(DrivingGameTest, PassesThenCorrectAnswersEndOnTheLastStep) {
    struct Case {
        int passes;
        int score;
        bool missionClear;
    };
    // The two rows lie on either side of the bar for clearing: of eight steps, three passes leave
    // 5 points and four leave 4.
    for (Case c : {Case{3, 5, true}, Case{4, 4, false}}) {
        SCOPED_TRACE(c.passes);
        Open(Record(8));
        Start();
        // A pass uses up a step without a point. The loop after it also stops at a failure, since
        // without an item to touch the end panel would never come.
        for (int i = 0; i < c.passes; ++i) Pass();
        while (!EndPanelShown() && !HasFailure()) AnswerCorrectly();
        EXPECT_EQ(game->CurrentStep(), 8);
        EXPECT_EQ(game->CurrentScore(), c.score);
        EXPECT_EQ(MissionClearTitle(), c.missionClear);
        EXPECT_TRUE(Game08Main::IS_PAUSE_GAME);  // the road stays still behind the end panel

        TapOn("retryButton");  // and carries on from where it stopped
        EXPECT_FALSE(EndPanelShown());
        EXPECT_EQ(game->CurrentStep(), 1);
        EXPECT_EQ(game->CurrentScore(), 0);
        EXPECT_EQ(LitSteps(), 0);
        const float road = RoadX();
        scene.Frames(2);
        EXPECT_LT(RoadX(), road);
        // The next round builds another game on the same canvas, so this one is removed first and
        // a frame is run.
        game->Destroy();
        scene.Frames(1);
    }
}

// The start and end panels are modal: taps on their dimmed backdrop or on the panels never reach
// the road, also on the start panel of a second opening (the game has been started once in this
// process); only taps on the road itself make the car jump (and play its jump sound).
TEST_F(DrivingGameTest, TapsOnTheStartAndEndPanelsNeverMakeTheCarJump) {
    // Reports whether a tap lifted the car by more than 50 units within 15 frames. The wait at its
    // end matters, because the next call takes its resting height from wherever the car is then.
    auto jumps = [&](engine::Vec2 at) {
        const float restY = game->Player()->localPosition.y;
        scene.Tap(at);
        scene.Frames(15);
        const bool jumped = game->Player()->localPosition.y > restY + 50;
        scene.Seconds(3);  // back on the road
        return jumped;
    };
    const engine::Vec2 backdrop{100, 540}, panel{1400, 540};
    Open(Record(5));
    Start();
    EXPECT_TRUE(jumps({960, 420}));  // the sky over the road
    // Four passes lead to step 5, which has no pass button, so the last step has to be answered.
    for (int step = 1; step < 5; ++step) Pass();
    AnswerCorrectly();
    ASSERT_TRUE(EndPanelShown());
    EXPECT_FALSE(jumps(backdrop));
    EXPECT_FALSE(jumps(panel));

    game->Hide();
    game->ShowWithMotion(MotionType::LR);
    game->Initialize();
    ASSERT_TRUE(scene.Shown("startPopup"));
    // Without this condition the two checks below could succeed merely because the game had not
    // started, and would say nothing about the panel.
    ASSERT_TRUE(Game08Main::IS_START_GAME);
    EXPECT_FALSE(jumps(backdrop));
    EXPECT_FALSE(jumps(panel));
    Start();
    EXPECT_TRUE(jumps({960, 420}));
}

TEST_F(DrivingGameTest, PassButtonsAreHiddenOnTheLastStepOnly) {
    Open(Record(5));
    Start();
    for (int step = 1; step < 5; ++step) {
        EXPECT_TRUE(PassShown()) << step;
        Pass();
    }
    EXPECT_EQ(game->CurrentStep(), 5);
    EXPECT_FALSE(PassShown());
    AnswerCorrectly();  // one pass already made clearing impossible
    EXPECT_TRUE(EndPanelShown());
    EXPECT_FALSE(MissionClearTitle());
}

TEST_F(DrivingGameTest, OnlyTheExactLevelHighAsksWithTheSentence) {
    // The comparison is exact, so "high" in small letters and an empty level both get the picture
    // question.
    for (const char* level : {"HIGH", "high", "LOW", ""}) {
        Open(Record(5, level));
        const bool high = std::string_view(level) == "HIGH";
        EXPECT_EQ(scene.Shown("highLevelGroup"), high) << level;
        EXPECT_EQ(scene.Shown("lowLevelGroup"), !high) << level;
        if (high) {
            auto* sentence = dynamic_cast<engine::Text*>(FindNamed(game, "highLevelExampleText"));
            EXPECT_EQ(sentence->text, "I see the " + game->CurrentAnswer() + ".");  // commas become spaces
            EXPECT_TRUE(scene.Shown("underlineCover"));
            auto* cover = dynamic_cast<engine::UINode*>(FindNamed(game, "underlineRectTf"));
            EXPECT_EQ(cover->AnchoredPosition(), engine::Vec2(100, 0));
            EXPECT_EQ(cover->Size().x, 120);
        } else {
            EXPECT_TRUE(scene.Shown("lowLevelExampleImage"));
            EXPECT_FALSE(scene.Shown("lowLevelExampleText"));
        }
        game->Destroy();
        scene.Frames(1);
    }
}

TEST_F(DrivingGameTest, ACorrectTouchLightsItsStepAtOnceAndScoresASecondLater) {
    Open(Record(8, "HIGH"));
    Start();
    Touch(true);
    // The step lights in the same call as the touch, before a frame has run, while the score waits
    // for the mark to end.
    EXPECT_EQ(LitSteps(), 1);
    EXPECT_EQ(game->CurrentScore(), 0);
    EXPECT_TRUE(scene.Shown("underlineCover"));
    // The split into 59 frames and one pins the score to the 60th frame exactly.
    scene.Frames(59);
    EXPECT_EQ(game->CurrentScore(), 0);
    scene.Frames(1);
    EXPECT_EQ(game->CurrentScore(), 1);
    EXPECT_FALSE(scene.Shown("underlineCover"));  // the word shows in its sentence
    EXPECT_EQ(game->CurrentStep(), 1);
    scene.Frames(2);  // no word sound here: the next step follows
    EXPECT_EQ(game->CurrentStep(), 2);
    EXPECT_TRUE(scene.Shown("underlineCover"));
}

TEST_F(DrivingGameTest, ItemsCarryTheFiveCandidatesAndSizeTheirTriggerByTheWord) {
    Open(Record(8));
    const std::vector<std::string>& candidates = game->ExampleStrings();
    ASSERT_EQ(candidates.size(), 5u);
    // The answer must be among the candidates once: missing, the step could not be solved;
    // doubled, two items would be right.
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), game->CurrentAnswer()), 1);
    Start();
    scene.Frames(1);
    // The start of a step fills the four panels beyond the right edge.
    int shown = 0;
    // Panels 0 to 3 are in view at the start, so items there would pop up before the player's
    // eyes. The four beyond take the first four candidates in order, which leaves the fifth for
    // later.
    for (int i = 4; i < 8; ++i) {
        Game08ItemController* item = game->BackGrounds()[static_cast<size_t>(i)]->Item();
        EXPECT_TRUE(item->ActiveInHierarchy()) << i;
        EXPECT_EQ(item->ItemName(), candidates[static_cast<size_t>(shown++)]);
        const float y = item->localPosition.y;
        bool atAHeight = false;
        // The item may be at any point of its bob, so each height allows the 50 units above it.
        // The ranges do not overlap, as 75 to 125 and 150 to 200 show.
        for (float h : Game08ItemController::positionYArray) atAHeight |= y >= h && y <= h + 50;
        EXPECT_TRUE(atAHeight) << y;
    }

    Game08ItemController* item = game->BackGrounds()[4]->Item();
    item->SetItemName("elephant");
    // Eight letters at 45 units make 360; the height does not depend on the word.
    EXPECT_EQ(item->BoxSize(), engine::Vec2(360, 90));
}

TEST_F(DrivingGameTest, PlayCreatesAndDestroysNoNode) {
    Open(Record(8));
    Start();
    scene.Frames(2);
    // Counted once play is running, so that nodes made while opening do not matter. A pass, a
    // right and a wrong touch and twelve seconds of road must then make do with the nodes there
    // are.
    const int nodes = game02_testing::CountNodes(scene.canvas.get());
    Pass();
    AnswerCorrectly();
    Touch(false);
    scene.Seconds(12);
    EXPECT_EQ(game02_testing::CountNodes(scene.canvas.get()), nodes);
}

// The car rocks for ever while the game is open; closing the game must end it.
TEST_F(DrivingGameTest, ClosingTheGameStopsTheCarsRocking) {
    Open(Record(8));
    Start();
    scene.Frames(2);
    // The pointer is taken once and used to the end: the same picture must rock, stop and rock
    // again.
    engine::Node* car = FindNamed(game, "characterImageObj");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(engine::TweenManager::IsTweening(car));
    game->SetActive(false);
    scene.Frames(2);
    EXPECT_FALSE(engine::TweenManager::IsTweening(car));
    game->SetActive(true);
    game->Initialize();
    scene.Frames(2);
    EXPECT_TRUE(engine::TweenManager::IsTweening(car)) << "it rocks again when the game opens again";
}

TEST_F(DrivingGameTest, OpensWithTheUnitsRecordAndRefusesABrokenOne) {
    // Stands in for the data files: the loader gets the record's name with "data/" in front, finds
    // cut-off JSON under one path and a whole record under another, and nothing elsewhere.
    TobaloDataManager records([](std::string_view path) -> std::optional<std::string> {
        if (path == "data/broken") return R"({"book":"L1","data":[)";
        if (path == "data/l1_u9_wordgame")
            return R"({"book":"L1","level":"HIGH","data":[{"word":"a","hint":"0,0,9"},{"word":"b","hint":"0,0,9"},
                       {"word":"c","hint":"0,0,9"},{"word":"d","hint":"0,0,9"},{"word":"e","hint":"0,0,9"}]})";
        return std::nullopt;
    });
    game = Game08MainLayout::Build(scene.canvas.get());
    game->Open({records, GameType::GAME02, "l1_u9_wordgame"});
    EXPECT_TRUE(game->IsRecordReadable());
    // A refused record must not wipe the one already held, so the five steps and the HIGH level
    // checked below still come from the first Open.
    game->Open({records, GameType::GAME02, "broken"});
    EXPECT_FALSE(game->IsRecordReadable());
    game->ShowWithMotion(MotionType::LR);
    game->Initialize();  // still the unit's record
    EXPECT_EQ(game->MaxStep(), 5);
    EXPECT_TRUE(scene.Shown("highLevelGroup"));
}

TEST_F(DrivingGameTest, ARecordTooSmallForFiveCandidatesEndsWithALineInTheLog) {
    // Four words leave three besides the answer, one short of the four that a set of five
    // candidates needs. No step can be asked, so starting leads straight to the end panel.
    Open(Record(4));
    EXPECT_TRUE(scene.LoggedContaining("too few other words"));
    Start();
    EXPECT_TRUE(EndPanelShown());
    EXPECT_FALSE(MissionClearTitle());
    scene.Seconds(3);  // the empty road neither judges nor crashes
}

TEST_F(DrivingGameTest, AHighQuestionWithABrokenHintIsSkipped) {
    WordGameData::WordGame02Data record = Record(6, "HIGH");
    // All six hints are spoiled first and then the first is mended. The second fails in another
    // way, with two numbers instead of three.
    for (auto& step : record.data) step.hint = "12,x,80";
    record.data[0].hint = "100,0,120";
    record.data[1].hint = "100,0";
    Open(record);
    // Only the entry with a whole hint can be asked.
    EXPECT_EQ(game->CurrentAnswer(), "sun");
    EXPECT_TRUE(scene.LoggedContaining("is not three integers"));
    Start();
    // One answer ends a game of six entries, because the five that remain are skipped and bring no
    // points.
    AnswerCorrectly();
    EXPECT_TRUE(EndPanelShown());
    EXPECT_EQ(game->CurrentScore(), 1);
}

}  // namespace
