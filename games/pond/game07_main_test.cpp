/*
 * Plays the pond game on its built screen: drags go in as pointer input, frames are run by hand,
 * and results are read from the frog, the visible nodes, the step icons and the log. The fixture
 * builds scene, sounds and game; a test opens a record, mostly starts the game and drags through
 * leaf centres, then waits for hops, mark and sound. The waits are sums of the game's own times,
 * such as half a second a hop, so a changed time there needs new sums here.
 */
#include "games/pond/game07_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/test_frame.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/ui/test_scene.h"
#include "engine/world/camera.h"
#include "games/frame/progress_step_component.h"
#include "games/frame/word_sounds_test_support.h"
#include "games/pond/game07_fixed_pond.h"
#include "games/pond/game07_frog.h"
#include "games/pond/game07_hint.h"
#include "games/pond/game07_lotus.h"
#include "games/pond/game07_main_layout.h"
#include "model/ebook_utils.h"
#include "shell/tobalo_sound_manager.h"
#include "shell/tobalo_sound_manager_layout.h"

namespace {

using engine::Vec2;

// Six sentences, one more than a game plays, so a draw has something to leave out. Names carry the
// entry's number: the third sentence has the picture pic2 and, with two sounds, s2_0 and s2_1. A
// hintsize of 0 leaves the width to the hint.
WordGameData::WordGame07Data Record(int hintsize = 0, int sounds = 2) {
    const char* sentences[] = {"I see a cat",   "the dog runs",  "we like red apples",
                               "birds can fly", "my hat is big", "fish swim fast"};
    WordGameData::WordGame07Data record;
    record.book = "L3";
    record.unit = 2;
    record.game = "GAME07";
    int n = 0;
    for (const char* s : sentences) {
        std::vector<std::string> names;
        for (int i = 0; i < sounds; ++i) names.push_back("s" + std::to_string(n) + "_" + std::to_string(i));
        record.data.push_back({s, hintsize, "pic" + std::to_string(n++), names});
    }
    return record;
}

// Holds a fresh screen for each test, with its own camera and a copy of every log line written
// after setup.
struct PondGameTest : ::testing::Test {
    void SetUp() override {
        engine::testkit::ResetCore();
        engine::Input::Reset();
        // A fixed seed makes the draw of sentences the same on each run.
        engine::Random::Shared().Seed(11);
        camera = engine::Node::CreateRoot<engine::Camera>("MainCamera");
        sounds = TobaloSoundManagerLayout::Build(scene.canvas.get());
        sounds->Initialize();
        game = Game07MainLayout::Build(scene.canvas.get());
        // The leaves and the finger are compared through this camera, which the game would
        // otherwise look up as the main one.
        game->mainCamera = camera.get();
        game->SetSoundManager(sounds);
        sink = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink writes to this fixture's log, so it has to go before the fixture does.
        engine::Logger::RemoveSink(sink);
        engine::Input::Reset();
        engine::testkit::ResetCore();
        engine::Node::DestroyRoot(std::move(camera));
    }

    // Hands the record over directly, without the loading of Game07Main::Open(). The order
    // matters: Initialize() draws from what SetData() kept. No sprites are passed, so the
    // question's picture is null.
    void Open(const WordGameData::WordGame07Data& record) {
        game->SetData(record, nullptr);
        game->Show();
        game->Initialize();
    }
    void Frame() {
        engine::Input::BeginFrame();
        // Pointer events go out before the frame runs, so a press has reached the game by the time
        // its Update() looks at the finger.
        scene.events.Process({engine::Input::PointerPosition(), engine::Input::PointerDown(),
                              engine::Input::PointerHeld(), engine::Input::PointerUp()});
        engine::testkit::RunFrame(scene.canvas.get());
    }
    void Wait(float seconds) {
        // Sixty frames make a second, and the added half rounds to the nearest frame: 0.55 seconds
        // are 33 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    // A finger pressed at the first point, sliding through the others a few frames per stretch.
    void Drag(const std::vector<Vec2>& points) {
        engine::Input::InjectPress(points.front());
        Frame();
        for (size_t i = 1; i < points.size(); ++i) {
            // Eight moves a stretch, the last one exactly on the point, so a leaf whose centre is
            // given is met whatever the distance. The press frame above covers the first point.
            for (int k = 1; k <= 8; ++k) {
                engine::Input::InjectMove(Vec2::Lerp(points[i - 1], points[i], static_cast<float>(k) / 8));
                Frame();
            }
        }
        engine::Input::InjectRelease(points.back());
        Frame();
    }
    // The leaves' positions on the canvas, in the same units as the injected pointer.
    std::vector<Vec2> Centres(const std::vector<Game07Lotus*>& leaves) const {
        std::vector<Vec2> out;
        for (auto* leaf : leaves) out.push_back(leaf->WorldPosition());
        return out;
    }
    // The leaves of the current sentence in order. The list changes with the step, so a test that
    // needs it later keeps a copy.
    std::vector<Game07Lotus*> Path() const { return game->Pond()->MapPathList(); }
    void SolveStep() {
        Drag(Centres(Path()));
        // One hop per leaf and one to the bank, a second for the mark, and a little over: a
        // sentence of three words waits 0.5 * 4 + 1.1 = 3.1 seconds. This fits sounds without
        // length; clips that last need a longer wait.
        Wait(0.5f * static_cast<float>(Path().size() + 1) + 1.0f + 0.1f);
    }
    // A path that leads to no node counts as not visible.
    bool Visible(const char* path) const {
        auto* node = game->FindChild(path);
        return node && node->ActiveInHierarchy();
    }
    // The lit step icons.
    int Progress() const {
        int lit = 0;
        for (auto* icon : static_cast<ProgressStepComponent*>(game->FindChild("progressStepComponent"))
                              ->ProgressImages()) {
            lit += icon->sprite && icon->sprite->Name() == "game_step_on";
        }
        return lit;
    }

    engine::testing::TestScene scene;
    std::unique_ptr<engine::Camera> camera;
    // Both nodes belong to the scene's canvas; the camera is a root of its own, which is why
    // TearDown() destroys it by hand.
    TobaloSoundManager* sounds = nullptr;
    Game07Main* game = nullptr;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(PondGameTest, TheSentenceInOrderSendsTheFrogToTheFarBank) {
    Open(Record());
    game->StartGame();
    const auto path = Path();
    Drag(Centres(path));
    EXPECT_TRUE(game->IsCheckingCorrect());
    Wait(0.5f * static_cast<float>(path.size() + 1) + 0.05f);  // one hop per leaf, then the bank
    EXPECT_FALSE(game->IsCheckingCorrect());
    EXPECT_TRUE(Visible("displayCorrect"));
    EXPECT_EQ(game->Frog()->State(), Game07Frog::STATE_CORRECT);
    EXPECT_EQ(Progress(), 1);
    for (auto* leaf : path) EXPECT_EQ(leaf->ImageColor().r, 1.f);  // white again
    // Long enough for the mark to end and call CheckNextStep(), which brings the next sentence.
    Wait(1.1f);
    EXPECT_EQ(game->CurrentStep(), 1);
    EXPECT_EQ(game->Frog()->State(), Game07Frog::STATE_IDLE);
}

// Closed while its hint slides out, the screen puts the hint back at once, hidden.
TEST_F(PondGameTest, ClosingWhileTheHintSlidesLeavesItAtRest) {
    Open(Record());
    game->StartGame();
    auto* hint = static_cast<Game07Hint*>(game->FindChild("hint"));
    ASSERT_NE(hint, nullptr);
    hint->OnClickHint();
    // A tenth of a second is well inside SLIDE_TIME, so the slide is still running when the screen
    // closes.
    Wait(0.1f);
    ASSERT_TRUE(engine::TweenManager::IsTweening(hint));
    game->Hide();
    Frame();
    EXPECT_FALSE(engine::TweenManager::IsTweening(hint));
    EXPECT_FALSE(Visible("hint/hintBgGroup"));
}

// The mark of a right answer stands and a drag is taken, but the next sentence comes first.
TEST_F(PondGameTest, ADragDuringTheRightAnswersSoundDoesNotStopTheGame) {
    Open(Record());
    game->StartGame();
    const auto path = Path();
    Drag(Centres(path));
    Wait(0.5f * static_cast<float>(path.size() + 1) + 0.05f);
    ASSERT_EQ(game->Frog()->State(), Game07Frog::STATE_CORRECT);
    Drag(Centres(path));  // again: the frog sets off along the leaves
    // The next sentence arrives while the frog is still on its second trip. NextStep() stops it
    // and clears the judging flag, which its arrival would have done.
    Wait(1.0f);
    ASSERT_EQ(game->CurrentStep(), 1);
    EXPECT_FALSE(game->IsCheckingCorrect());
    // Solving one more step shows that drags are still judged.
    SolveStep();
    EXPECT_EQ(game->CurrentStep(), 2);
}

// A leaf under the question box would lose the touches on its covered part to the box.
TEST_F(PondGameTest, NoLeafLiesUnderTheQuestionBox) {
    Open(Record());
    game->StartGame();
    const engine::Rect box = static_cast<engine::UINode*>(game->FindChild("questionBox"))->RectInWorld();
    for (const Game07Lotus* leaf : game->Pond()->Lotuses()) {
        if (!leaf->ActiveInHierarchy()) continue;
        const engine::Rect r = leaf->RectInWorld();
        // Two boxes are apart when one ends before the other begins along either axis; shared
        // edges count as apart.
        const bool apart =
            r.x + r.w <= box.x || box.x + box.w <= r.x || r.y + r.h <= box.y || box.y + box.h <= r.y;
        EXPECT_TRUE(apart) << leaf->name << " at " << r.x << ", " << r.y;
    }
}

TEST_F(PondGameTest, AnotherOrderHopsToTheFirstLeafAndBack) {
    Open(Record());
    game->StartGame();
    auto path = Path();
    // The sentences have at least three different words, so the reversed order is always a wrong
    // answer.
    std::reverse(path.begin(), path.end());
    const Vec2 start = game->Frog()->WorldPosition();
    Drag(Centres(path));
    // One hop: the frog is now at the leaf touched first, which carries the sentence's last word.
    // The raise of 0.7 is 75.6 canvas units, inside the 100 allowed below.
    Wait(0.5f);
    EXPECT_LT(Vec2::Distance(game->Frog()->WorldPosition(), path.front()->WorldPosition()),
              100);  // it lands 0.7 above the centre
    // The second hop ends at 1.0 seconds, back on the start bank, and the result shows on arrival.
    Wait(0.55f);
    EXPECT_LT(Vec2::Distance(game->Frog()->WorldPosition(), start), 1);
    EXPECT_TRUE(Visible("displayCorrect"));
    EXPECT_EQ(game->Frog()->State(), Game07Frog::STATE_WRONG);
    EXPECT_EQ(Progress(), 0);
    // Just over WRONG_WAIT, after which CoWrong() hides the mark and calms the frog; the step
    // stays the same.
    Wait(3.05f);
    EXPECT_FALSE(Visible("displayCorrect"));
    EXPECT_EQ(game->Frog()->State(), Game07Frog::STATE_IDLE);
    EXPECT_EQ(game->CurrentStep(), 0);
}

TEST_F(PondGameTest, ALeafPassedTwiceCountsOnceAtItsFirstTouch) {
    Open(Record());
    game->StartGame();
    auto points = Centres(Path());
    const Vec2 first = points.front();
    // For leaves A, B, C the finger goes A, off, A, B, C, B. The detour of 100 units is about 0.93
    // world units, outside the 0.6 that counts, so A is really left and met again. The list must
    // still read A, B, C.
    points.insert(points.begin() + 1, {first + Vec2{0, 100}, first});  // off the leaf's centre and back
    points.push_back(points[points.size() - 2]);                       // back onto the last but one
    Drag(points);
    Wait(0.5f * static_cast<float>(Path().size() + 1) + 0.05f);
    EXPECT_EQ(game->Frog()->State(), Game07Frog::STATE_CORRECT);
}

// 1080 canvas units span 10 world units: 0.6 is 64.8 units from the centre.
TEST_F(PondGameTest, ALeafCountsWithinPointSixOfItsCentreOnly) {
    Open(Record());
    game->StartGame();
    auto* leaf = Path().front();
    const Vec2 c = leaf->WorldPosition();
    struct Case {
        Vec2 offset;
        bool counts;
    };
    // In world units the offsets are about 0.56, 0.65, 0.57 and 0.63, two on each side of the
    // limit, both up and sideways.
    for (const Case& k :
         {Case{{0, 60}, true}, Case{{0, 70}, false}, Case{{-62, 0}, true}, Case{{-68, 0}, false}}) {
        game->Frog()->SetInitPosition();
        // The same point twice holds the finger still there for the eight moves of a stretch.
        Drag({c + k.offset, c + k.offset});
        // A touched leaf is where the frog hops first; an untouched one leaves it on the bank.
        Wait(0.5f);
        const bool hopped = Vec2::Distance(game->Frog()->WorldPosition(), c) < 100;
        EXPECT_EQ(hopped, k.counts) << k.offset.x << "," << k.offset.y;
        // With the 0.5 above this makes 4.1 seconds, past the two hops and the three seconds of a
        // wrong answer, so the next case starts with the frog idle.
        Wait(3.6f);
    }
}

TEST_F(PondGameTest, ARecordWithoutSentencesSaysSoInsteadOfStarting) {
    // An empty record leaves maxStep at 0, so the popup gets the message and no step is set up.
    Open({});
    EXPECT_TRUE(Visible("startOverPopup/startPopup/panel/startMessageText"));
    EXPECT_FALSE(Visible("startOverPopup/startPopup/panel/startButton"));
}

// The steps shown are the steps played: three sentences the pond can hold give three icons and a
// game of three; a sentence of ten words (no path of leaves is that long) is skipped, named.
TEST_F(PondGameTest, FewerSentencesToPlayShowFewerStepsAndTooLongOnesAreSkipped) {
    WordGameData::WordGame07Data record = Record();
    record.data.resize(3);
    record.data.push_back(
        {"one two three four five six seven eight nine ten", 0, "long", std::vector<std::string>{"long_0"}});
    Open(record);
    // Counted rather than searched for, as the entry must be reported exactly once.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find(
                                           "L3 unit 2 GAME07: \"one two three four five six seven eight "
                                           "nine ten\" has 10 words, the pond holds 9; it is skipped") !=
                                       std::string::npos;
                            }),
              1);
    const auto& icons =
        static_cast<ProgressStepComponent*>(game->FindChild("progressStepComponent"))->ProgressImages();
    EXPECT_EQ(icons.size(), 3u);
    game->StartGame();
    for (int step = 0; step < 3; ++step) {
        // Among these sentences only the skipped one contains "ten", so finding it would mean that
        // one was drawn.
        EXPECT_EQ(game->CorrectString().find("ten"), std::string::npos);
        SolveStep();
    }
    EXPECT_TRUE(Visible("startOverPopup/overPopup"));
    EXPECT_EQ(Progress(), 3);
}

TEST_F(PondGameTest, AReleaseWithoutALeafIsWrong) {
    Open(Record());
    game->StartGame();
    // A press and release near the canvas edge, away from the leaves: the selection is empty, and
    // the frog makes a single hop of half a second to its start point.
    Drag({{960, 1060}});
    Wait(0.55f);
    EXPECT_TRUE(Visible("displayCorrect"));
    EXPECT_EQ(game->Frog()->State(), Game07Frog::STATE_WRONG);
}

TEST_F(PondGameTest, OneSoundReplaysTheFirstTwoSoundsPlayTheSecond) {
    struct Case {
        int sounds;
        const char* listen;
    };
    for (const Case& c : {Case{1, "_0"}, Case{2, "_1"}}) {
        Open(Record(0, c.sounds));
        // Cleared before each action, so the lines checked next come from that action and what
        // follows it.
        log.clear();
        game->StartGame();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [](auto& l) { return l.starts_with("PlayWord : s") && l.ends_with("_0"); }));
        log.clear();
        game->OnClickPlayAnswer();
        ASSERT_FALSE(log.empty());
        // The first line after the tap names the clip: with one sound the index is still 0, with
        // two it has moved on to 1.
        EXPECT_TRUE(log.front().ends_with(c.listen)) << log.front();
        log.clear();
        SolveStep();
        EXPECT_TRUE(
            std::any_of(log.begin(), log.end(),
                        [&](auto& l) { return l.starts_with("PlayWord : s") && l.ends_with(c.listen); }))
            << c.sounds << " sounds";
        // Closing runs OnDisable(), so the second case opens a screen that has been put away.
        game->Hide();
    }
}

// With sounds of a second: the right answer's sound is waited for, and the listen button during
// it (once a wrong answer cut the question's sound short) neither stops it nor the game.
TEST_F(PondGameTest, TheNextSentenceFollowsTheRightAnswersSoundEvenWhenListenIsTapped) {
    const auto record = Record();
    std::vector<std::string> names;
    for (const auto& entry : record.data)
        names.insert(names.end(), entry.sounds->begin(), entry.sounds->end());
    // Every clip lasts one second, which gives the question and the answer a length to be
    // interrupted in.
    WordSounds words(names, 1.0f);
    sounds->SetCurrentWordAudioClips(&words.clips);
    Open(record);
    game->StartGame();
    Drag({{960, 1060}});  // wrong, while the question still sounds
    // One hop to the start and a bit over the three seconds of CoWrong(). That routine replaced
    // the question's before it could raise the index, hence the 0 expected next.
    Wait(0.5f + 3.1f);
    ASSERT_EQ(game->CurrentSoundIndex(), 0);
    const auto path = Path();
    Drag(Centres(path));
    Wait(0.5f * static_cast<float>(path.size() + 1) + 1.0f + 0.3f);  // the hops, the mark, into the sound
    // The index is still 0, so this tap takes the branch that may stop a routine; the one running
    // now is the right answer's and has to go on.
    game->OnClickPlayAnswer();
    Wait(0.5f);
    // About 0.8 seconds into a clip of one second; the next wait takes it to 1.1, past the end.
    EXPECT_EQ(game->CurrentStep(), 0);  // the sentence still sounds
    Wait(0.3f);
    EXPECT_EQ(game->CurrentStep(), 1);
    // The clips live in this test's own words, so the manager must let go of them before they are
    // destroyed.
    sounds->SetCurrentWordAudioClips(nullptr);
}

TEST_F(PondGameTest, HintWidthIsComputedBelowOneAndAtMost1800) {
    Open(Record(2000));
    // The record asks for 2000, and hintMaxSize holds it to 1800.
    EXPECT_EQ(game->Hint()->HintWidth(), 1800);
    game->Hide();
    Open(Record(0));
    // Starts from TEXT_PADDING and adds each letter's width, the sum the hint makes when the
    // record gives no width.
    float expected = 90;
    for (char ch : game->CorrectString())
        expected += static_cast<float>(EbookUtils::GetWordWidthForGame07(std::string(1, ch)));
    EXPECT_EQ(game->Hint()->HintWidth(), expected);

    game->Hint()->OnClickHint();
    // Just past SLIDE_TIME, so the tab has come to rest in its shown place.
    Wait(0.55f);
    EXPECT_TRUE(game->Hint()->isShow);
    // The shown place moves left by the sentence's width and drops the fraction: a width of 500.5
    // gives 439.
    EXPECT_EQ(game->Hint()->AnchoredPosition().x, std::trunc(940 - expected));
    game->Hint()->OnClickHint();  // ignored while out
    // The tab is back after 0.5 out, 3 shown and 0.5 back, 4 seconds in all; with the 0.55 above
    // this wait reaches 4.05.
    Wait(3.5f);
    EXPECT_FALSE(game->Hint()->isShow);
    EXPECT_EQ(game->Hint()->AnchoredPosition().x, 688);
}

TEST_F(PondGameTest, FiveSentencesEndTheGameAndRetryDrawsFiveMore) {
    Open(Record());
    game->StartGame();
    std::vector<std::string> played;
    for (int step = 0; step < 5; ++step) {
        played.push_back(game->CorrectString());
        SolveStep();
    }
    EXPECT_TRUE(Visible("startOverPopup/overPopup"));
    EXPECT_EQ(Progress(), 5);
    // std::unique only finds equal neighbours, so the sentences are sorted first; an end that does
    // not move means all five differ.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(std::unique(played.begin(), played.end()), played.end());

    game->RetryGame();
    EXPECT_FALSE(Visible("startOverPopup/overPopup"));
    EXPECT_EQ(game->CurrentStep(), 0);
    EXPECT_EQ(Progress(), 0);
    // A solved step after the retry shows that the new draw is playable, not just displayed.
    SolveStep();
    EXPECT_EQ(game->CurrentStep(), 1);
}

}  // namespace
