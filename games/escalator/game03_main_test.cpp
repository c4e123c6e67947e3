// The escalator game on the virtual clock with a fixed seed: whole games, a wrong answer that
// brings the same question back, taps while the character moves, the HIGH and LOW questions.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "games/escalator/game03_main_layout.h"
#include "games/escalator/game03_player.h"
#include "games/frame/frame_test_scene.h"

namespace {

using frame_testing::FrameScene;
using WordGameData::WordGame03StepData;

// Holds one game built into the scene's canvas; game is a plain pointer into that tree. A test
// calls Open to load a record, Start to leave the start panel, then WaitForQuestion or Answer to
// move the virtual clock along.
struct Game03Test : ::testing::Test {
    void SetUp() override { game = Game03MainLayout::Build(scene.canvas.get()); }
    void Open(std::vector<WordGame03StepData> steps, const char* level = "LOW", uint64_t seed = 5) {
        // The seed must be set before Initialize, which already draws the order of the questions
        // and the sides of the first one.
        engine::Random::Shared().Seed(seed);
        WordGameData::WordGame03Data record;
        record.level = level;
        record.data = std::move(steps);
        // Without sprites the example images are null, so the tests look at texts, groups and
        // state, not at pictures.
        game->SetData(record, nullptr);
        game->SetActive(true);
        game->Initialize();
    }
    static std::vector<WordGame03StepData> Words(std::initializer_list<const char*> words) {
        std::vector<WordGame03StepData> steps;
        for (const char* word : words) {
            // The comma in the sentence exercises its replacement by a space, and the hint sets
            // the cover to x 112, y 0, width 106.
            steps.push_back({word, std::string("I have a ") + word + ", too.", word, word, "112,0,106"});
        }
        return steps;
    }
    template <class T = engine::UINode>
    T* Find(std::string_view path) const {
        // A wrong path or type is recorded as a failure, but the null still goes back to the
        // caller.
        auto* node = dynamic_cast<T*>(game->FindChild(path));
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    engine::Button* Left() const { return Find<engine::Button>("leftEscalatorButton"); }
    engine::Button* Right() const { return Find<engine::Button>("rightEscalatorButton"); }
    std::string Sign(const char* path) const { return Find<engine::Text>(path)->text; }
    bool EndShown() const { return Find("startOverPopup/overPopup")->ActiveInHierarchy(); }
    // Steps count from 1, the list from 0.
    const std::string& Correct() const { return game->CorrectStrings()[game->CurrentStep() - 1]; }
    // Frames until the question stands (buttons live); false after 10 s.
    bool WaitForQuestion() {
        // 600 frames at 60 a second make the 10 seconds.
        for (int i = 0; i < 600; ++i) {
            if (Left()->interactable) return true;
            scene.Frames(1);
        }
        return false;
    }
    void Start() {
        scene.Frames(1);
        scene.TapOn(Find("startOverPopup/startPopup/panel/startButton"));
    }
    // Taps the escalator of the right (or the wrong) word and waits out the ride and display.
    void Answer(bool right) {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(WaitForQuestion());
        const bool leftIsCorrect = game->StrL() == Correct();
        // The comparison covers both wishes: if the left word is correct and a wrong answer is
        // wanted, true == false picks the right button.
        scene.TapOn(leftIsCorrect == right ? Left() : Right());
        // The 0.05 beyond the display's second lets CheckNextStep run, so the callers can read the
        // new score.
        scene.Wait(2.5 + 1.05);  // the ride, then the display's second
    }

    FrameScene scene;
    Game03Main* game = nullptr;
};

TEST_F(Game03Test, FiveCorrectWordsWinAndFewerRecordsEndInGameOver) {
    Open(Words({"ball", "kite", "car", "doll", "robot", "teddy"}));
    EXPECT_EQ(Sign("leftEscalatorButton/sign/exampleTextL"), "");  // nothing shows behind the start panel
    Start();
    scene.Wait(1.9);
    EXPECT_FALSE(Left()->interactable);  // 1 s wait, 1 s drive
    for (int word = 1; word <= 5; ++word) {
        Answer(true);
        EXPECT_EQ(game->CurrentScore(), word);
        EXPECT_TRUE(game->IsCorrect());
    }
    // After the last answer the word's sound still has its wait before EndStep, hence the short
    // extra time.
    scene.Wait(0.1);
    EXPECT_TRUE(EndShown());
    EXPECT_TRUE(Find("startOverPopup/overPopup/panel/starsGroup")->ActiveInHierarchy());

    scene.TapOn(Find("startOverPopup/overPopup/panel/retryButton"));
    // Retry calls NextStep within the tap itself, so step and score can be read without waiting.
    EXPECT_EQ(game->CurrentStep(), 1);
    EXPECT_EQ(game->CurrentScore(), 0);
    EXPECT_TRUE(WaitForQuestion());
    EXPECT_FALSE(EndShown());

    // Three records end the game by the last step with score 3 of 5, so the end panel comes
    // without stars.
    Open(Words({"ball", "kite", "car"}));
    Start();
    for (int word = 1; word <= 3; ++word) Answer(true);
    scene.Wait(0.1);
    EXPECT_TRUE(EndShown());
    EXPECT_FALSE(Find("startOverPopup/overPopup/panel/starsGroup")->ActiveInHierarchy());  // game over
}

TEST_F(Game03Test, AWrongAnswerBringsTheSameWordsBackOnTheSameSides) {
    Open(Words({"ball", "kite", "car", "doll"}));
    Start();
    ASSERT_TRUE(WaitForQuestion());
    const std::string left = game->StrL(), right = game->StrR();
    EXPECT_EQ(Sign("leftEscalatorButton/sign/exampleTextL"), left);
    EXPECT_EQ(Sign("rightEscalatorButton/sign/exampleTextR"), right);
    EXPECT_NE(left, right);
    EXPECT_TRUE(left == Correct() || right == Correct());
    // The player has to return by itself after this; the words are read again only once the
    // buttons are live.
    Answer(false);
    EXPECT_FALSE(game->IsCorrect());
    EXPECT_EQ(game->CurrentStep(), 1);
    EXPECT_EQ(game->CurrentScore(), 0);
    ASSERT_TRUE(WaitForQuestion());
    EXPECT_EQ(game->StrL(), left);
    EXPECT_EQ(game->StrR(), right);
    EXPECT_EQ(Sign("leftEscalatorButton/sign/exampleTextL"), left);
}

TEST_F(Game03Test, TapsWhileTheCharacterMovesAreIgnored) {
    Open(Words({"ball", "kite", "car"}));
    Start();
    scene.Wait(1.5);  // driving in
    scene.TapOn(Left());
    EXPECT_EQ(game->Player()->SelectBtn(), "");
    ASSERT_TRUE(WaitForQuestion());
    scene.TapOn(Right());
    // The tap has used up the right to answer: the flag falls and both buttons close until the
    // next question.
    EXPECT_FALSE(game->isPlaying);
    EXPECT_FALSE(Right()->interactable);
    scene.Wait(1);
    scene.TapOn(Left());           // riding
    // The direct call goes round the closed button, so it is the player that must refuse and keep
    // "R".
    game->OnClickLeftEscalator();  // even when called straight
    EXPECT_EQ(game->Player()->SelectBtn(), "R");
    // Now 3 s have passed since the tap: after the ride of 2.5 s, but still within the display's
    // second.
    scene.Wait(2);
    EXPECT_TRUE(Find("displayCorrect")->ActiveSelf());
    scene.TapOn(Left());  // the display stands
    EXPECT_EQ(game->Player()->SelectBtn(), "R");
}

TEST_F(Game03Test, TheRightPathSinksBehindTheRailingOnItsLastLeg) {
    Open(Words({"ball", "kite"}));
    Start();
    ASSERT_TRUE(WaitForQuestion());
    Game03Player* player = game->Player();
    scene.TapOn(Right());
    EXPECT_EQ(player->State(), Game03Player::STATE_BACK);
    // The two waits stand on either side of the layer change: at 1.45 s the player is in front, at
    // 1.55 s behind.
    scene.Wait(1.45);
    EXPECT_EQ(player->SortingOrder(), Game03Player::FRONT_ORDER);
    scene.Wait(0.1);
    EXPECT_EQ(player->SortingOrder(), Game03Player::BEHIND_ORDER);
    EXPECT_EQ(player->Parent()->name, "backLayer");
    // 2.55 s after the tap the ride is over, and layer order, scale and place must be back for the
    // next drive-in.
    scene.Wait(1);
    EXPECT_EQ(player->SortingOrder(), Game03Player::FRONT_ORDER);
    EXPECT_EQ(player->localScale, engine::Vec2(1, 1));
    EXPECT_LT(player->localPosition.y, -540);  // back below the screen
}

TEST_F(Game03Test, HighShowsTheSentenceWithItsWordCoveredUntilAnsweredLowThePictureAlone) {
    Open(Words({"ball", "kite", "car"}), "HIGH");
    Start();
    ASSERT_TRUE(WaitForQuestion());
    EXPECT_TRUE(Find("questionBox/highLevelGroup")->ActiveInHierarchy());
    EXPECT_FALSE(Find("questionBox/lowLevelGroup")->ActiveSelf());
    auto* text = Find<engine::Text>("questionBox/highLevelGroup/panel/highLevelExampleText");
    // "too" follows two spaces: one from the comma, one that was there before.
    EXPECT_EQ(text->text, "I have a " + Correct() + "  too.");  // commas become spaces
    auto* cover =
        Find<engine::UINode>("questionBox/highLevelGroup/panel/highLevelExampleText/underlineRectTf");
    EXPECT_EQ(cover->SizeDelta().x, 106);
    EXPECT_EQ(cover->AnchoredPosition(), engine::Vec2(112, 0));
    EXPECT_TRUE(cover->FindChild("underlineCover")->ActiveSelf());
    const bool leftIsCorrect = game->StrL() == Correct();
    scene.TapOn(leftIsCorrect ? Left() : Right());
    scene.Wait(2.5);
    EXPECT_FALSE(Find("questionBox")->ActiveSelf());  // hidden for the ride
    bool revealed = false;
    // Looks at every frame for up to 1.5 s, because the uncovered sentence stands only from the
    // end of the display until NextStep hides the box; one look at a fixed time could miss it.
    for (int i = 0; i < 90 && !revealed; ++i) {
        scene.Frames(1);
        revealed = Find("questionBox")->ActiveSelf() && !cover->FindChild("underlineCover")->ActiveSelf();
    }
    EXPECT_TRUE(revealed);  // the sentence comes back with its word while the word is heard

    // Opens the same game again at the other level, so the group left from HIGH has to be switched
    // off.
    Open(Words({"ball", "kite", "car"}), "LOW");
    Start();
    ASSERT_TRUE(WaitForQuestion());
    EXPECT_TRUE(Find("questionBox/lowLevelGroup")->ActiveInHierarchy());
    EXPECT_FALSE(Find("questionBox/highLevelGroup")->ActiveSelf());
}

TEST_F(Game03Test, AWordSharedByTwoRecordsIsNeverItsOwnWrongWord) {
    int catQuestions = 0;
    // No Start is needed, as Initialize already fills both sign words. Many seeds are tried
    // because one draw could hit "dog" by luck even if the second "cat" were allowed.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Open(Words({"cat", "cat", "dog"}), "LOW", seed);  // the first question is set at opening
        if (Correct() != "cat") continue;
        ++catQuestions;
        EXPECT_TRUE((game->StrL() == "cat" && game->StrR() == "dog") ||
                    (game->StrL() == "dog" && game->StrR() == "cat"))
            << seed;
    }
    // About two in three seeds should ask for "cat", near 27 of 40. The bound shows that the loop
    // did check cases and did not skip them all.
    EXPECT_GT(catQuestions, 10);
}

TEST_F(Game03Test, ARecordWithoutWordsShowsTheStartPanelWithAMessage) {
    Open({});
    // A second passes to show that the panel stays; the buttons are off because only ShowExam
    // opens them.
    scene.Wait(1);
    EXPECT_TRUE(Find("startOverPopup/startPopup")->ActiveInHierarchy());
    EXPECT_EQ(Find<engine::Text>("startOverPopup/startPopup/panel/startMessageText")->text,
              Game03Main::NO_WORDS_MESSAGE);
    EXPECT_FALSE(Left()->interactable);
}

}  // namespace
