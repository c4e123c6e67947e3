// The falling letters game on the virtual clock with a fixed seed: whole games to mission clear
// and game over, the blanks and their letters, walking, the catch lock, pass and retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/utf8.h"
#include "engine/ui/button.h"
#include "engine/world/camera.h"
#include "games/frame/frame_test_scene.h"
#include "games/letters/game01_correct_word_box.h"
#include "games/letters/game01_example.h"
#include "games/letters/game01_main_layout.h"
#include "games/letters/game01_player.h"

namespace {

using frame_testing::FrameScene;
using WordGameData::WordGame01StepData;

// Each test gets a new scene and game. The camera and game pointers refer to nodes under the
// scene's canvas and are valid as long as the scene is.
struct Game01Test : ::testing::Test {
    void SetUp() override {
        camera = scene.canvas->AddChild<engine::Camera>("MainCamera");
        game = Game01MainLayout::Build(scene.canvas.get());
    }
    void Open(std::vector<WordGame01StepData> steps, uint64_t seed = 7) {
        // The generator is shared, so it is seeded on each opening and before Initialize, which
        // draws the blanks and letters. The same seed and words then give the same game.
        engine::Random::Shared().Seed(seed);
        WordGameData::WordGame01Data record;
        record.data = std::move(steps);
        game->SetData(record, nullptr);
        game->SetMainCamera(camera);
        game->SetBookType(BookType::L1);
        // Activation comes before Initialize, since the layout returns the game switched off.
        game->SetActive(true);
        game->Initialize();
    }
    // Uses each word as its own keyword, with the same number of blanks for all of them.
    static std::vector<WordGame01StepData> Words(std::initializer_list<const char*> words, int blank = 1) {
        std::vector<WordGame01StepData> steps;
        for (const char* word : words) steps.push_back({word, word, blank, word, word});
        return steps;
    }
    template <class T = engine::UINode>
    T* Find(std::string_view path) const {
        // A missing path and a node of another type both give null. The expectation records the
        // failure but does not stop the test.
        auto* node = dynamic_cast<T*>(game->FindChild(path));
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    void Start() {
        scene.Frames(1);
        // Goes through the real start button rather than calling StartGame, so the popup is tested
        // too.
        scene.TapOn(Find("startOverPopup/startPopup/panel/startButton"));
    }
    std::string WordText() const { return Find<engine::Text>("correctWordBox/wordBoxRectTf/wordText")->text; }
    bool DisplayShown() const { return Find("displayCorrect")->ActiveSelf(); }
    // Asks for the whole hierarchy, because the popup is seen only when its parent is active as
    // well.
    bool EndShown() const { return Find("startOverPopup/overPopup")->ActiveInHierarchy(); }
    // Steps count from one and the list from zero. The reference follows the current step at the
    // time of the call, so copy what must outlast the word.
    const Game01CorrectString& Blanks() const { return game->CorrectStrings()[game->CurrentStep() - 1]; }
    // A letter of the current word by its text, or null.
    Game01Example* Letter(std::string_view text) const {
        for (Game01Example* letter : game->ExampleObjects()) {
            if (letter->ExampleString() == text) return letter;
        }
        return nullptr;
    }
    // Compares with all the word's blanked letters, so the result is wrong for each blank, not
    // just the next one.
    Game01Example* WrongLetter() const {
        const auto& corrects = Blanks().corrects;
        for (Game01Example* letter : game->ExampleObjects()) {
            if (std::find(corrects.begin(), corrects.end(), letter->ExampleString()) == corrects.end())
                return letter;
        }
        return nullptr;
    }
    // Near the character's height, falling: the letters before and after it are far above or below.
    bool Reachable(const Game01Example* letter) const {
        // A letter waiting its turn is not in the falling list, whatever its height, so both the
        // list and the distance are checked.
        const auto& falling = game->ActivatedExampleList();
        return std::find(falling.begin(), falling.end(), letter) != falling.end() &&
               std::abs(letter->GetPosition().y - game->Player()->GetPosition().y) < 300;
    }
    // Puts the character under the letter as it comes by (and out of every letter's way before)
    // until something is caught; false after 20 s.
    bool Catch(Game01Example* letter) {
        // 1200 frames at 60 per second make the 20 s limit.
        for (int frame = 0; frame < 20 * 60; ++frame) {
            // Sets the position directly instead of walking. 960 is the far right end of the walk,
            // where the character waits until the wanted letter is within 300 units of its height.
            game->Player()->localPosition.x = Reachable(letter) ? letter->GetPosition().x : 960;
            scene.Frames(1);
            // The display appears for right and wrong catches alike, so true means only that
            // something was caught; callers check the state or the text.
            if (DisplayShown()) return true;
        }
        return false;
    }
    // Catches every blank of the current word and waits for the next word (or the end).
    void CompleteWord() {
        // The game moves on by itself after the last blank, so the starting step is kept to notice
        // the change.
        const int step = game->CurrentStep();
        // A copy, so the loop keeps to this word's letters whatever the catches change and even
        // after the step has moved on.
        std::vector<std::string> needed = Blanks().corrects;
        for (const std::string& letter : needed) {
            // A failed assertion here leaves this helper, not the test that called it.
            ASSERT_TRUE(Catch(Letter(letter))) << letter;
            scene.Wait(1);
            // Another blank is still open. The display goes about 3 s after the hit, and 2.05 s
            // more passes the 5 s lock by a small margin; a catch tried sooner would not count.
            if (game->CurrentStep() == step && !EndShown()) {
                for (int i = 0; i < 6 * 60 && DisplayShown(); ++i) scene.Frames(1);
                scene.Wait(2.05);  // catching is locked until 5 s after a hit
            }
        }
        // Gives the game up to 3 s to show the next word or the end.
        for (int i = 0; i < 3 * 60 && game->CurrentStep() == step && !EndShown(); ++i) scene.Frames(1);
    }

    // Owns the canvas that the two pointers below refer to.
    FrameScene scene;
    engine::Camera* camera = nullptr;
    Game01Main* game = nullptr;
};

// Seven words are given but the game ends after five, so the win comes from the score and not from
// running out of words.
TEST_F(Game01Test, FiveCompletedWordsWinAndFewerWordsEndInGameOver) {
    Open(Words({"cat", "dog", "sun", "hat", "pig", "bus", "cup"}));
    Start();
    EXPECT_TRUE(game->IsPlaying());
    for (int word = 1; word <= 5; ++word) {
        ASSERT_EQ(game->CurrentScore(), word - 1);
        CompleteWord();
    }
    EXPECT_EQ(game->CurrentScore(), 5);
    EXPECT_TRUE(EndShown());
    EXPECT_TRUE(Find("startOverPopup/overPopup/panel/starsGroup")->ActiveInHierarchy());  // mission clear
    EXPECT_FALSE(game->IsPlaying());
    for (Game01Example* letter : game->ExampleObjects()) EXPECT_FALSE(letter->ActiveSelf());

    // Retry: the first word again, its letters falling at once, the pass button back.
    scene.TapOn(Find("startOverPopup/overPopup/panel/retryButton"));
    EXPECT_EQ(game->CurrentStep(), 1);
    EXPECT_EQ(game->CurrentScore(), 0);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_TRUE(Find("passButton")->ActiveSelf());
    EXPECT_FALSE(EndShown());

    // The same game object is opened again. All three words are completed, yet three is short of
    // five, so the end panel comes without stars.
    Open(Words({"cat", "dog", "sun"}));
    Start();
    for (int word = 1; word <= 3; ++word) CompleteWord();
    EXPECT_TRUE(EndShown());
    EXPECT_FALSE(Find("startOverPopup/overPopup/panel/starsGroup")->ActiveInHierarchy());  // game over
}

TEST_F(Game01Test, TwoEqualBlanksFillInOrderAndAUsedUpLetterCountsAsWrong) {
    Open({{"pp", "pp", 2, "pp", "pp"}});
    EXPECT_EQ(WordText(), std::string(Game01CorrectWordBox::BLANK) + Game01CorrectWordBox::BLANK);
    Start();
    // The falling letters are distinct, so a single "p" has to serve both blanks; the first catch
    // fills the left one.
    Game01Example* first = Letter("p");
    ASSERT_TRUE(Catch(first));

    EXPECT_EQ(WordText(), std::string("p") + Game01CorrectWordBox::BLANK);
    EXPECT_EQ(game->Player()->State(), Game01Player::STATE_CORRECT);

    // Here the blanks differ. Catching "a" twice must not fill the place of "b": the second catch
    // is wrong and the text stays as it was.
    Open({{"ab", "ab", 2, "ab", "ab"}});
    Start();
    ASSERT_TRUE(Catch(Letter("a")));
    // Just past the 5 s lock, so the second catch is judged instead of ignored.
    scene.Wait(5.05);
    ASSERT_TRUE(Catch(Letter("a")));  // again: its blank is filled and its entry used up
    EXPECT_EQ(game->Player()->State(), Game01Player::STATE_WRONG);
    EXPECT_EQ(WordText(), std::string("a") + Game01CorrectWordBox::BLANK);
}

TEST_F(Game01Test, WrongLettersAreDistinctAndNeverTheBlankButMayBeItsOtherCase) {
    // Over many games: the five letters are distinct and hold each blanked letter once.
    uint64_t otherCaseSeed = 0;
    // One blank leaves four wrong letters to be drawn, and 200 seeds give a clash many chances to
    // appear.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Open(Words({"b"}), seed);
        std::vector<std::string> letters;
        for (Game01Example* letter : game->ExampleObjects()) letters.push_back(letter->ExampleString());
        std::sort(letters.begin(), letters.end());
        // Sorting puts equal letters side by side, so finding no equal neighbours proves that all
        // five differ.
        EXPECT_EQ(std::adjacent_find(letters.begin(), letters.end()), letters.end()) << seed;
        EXPECT_EQ(std::count(letters.begin(), letters.end(), "b"), 1) << seed;
        // Keeps the first seed that also drops a capital "B". Zero can mean "none found" because
        // the seeds start at one.
        if (!otherCaseSeed && Letter("B")) otherCaseSeed = seed;
    }
    ASSERT_NE(otherCaseSeed, 0u);
    // The same seed brings the same letters back, this time to play. The capital counts as wrong
    // for a small "b".
    Open(Words({"b"}), otherCaseSeed);
    Start();
    ASSERT_TRUE(Catch(Letter("B")));
    EXPECT_EQ(game->Player()->State(), Game01Player::STATE_WRONG);
    EXPECT_EQ(WordText(), Game01CorrectWordBox::BLANK);
}

// Positions count the keyword's letters, not the word's characters. In "ice cream" position 3 is
// the second "c", which stands at index 4 of the word because of the space.
TEST_F(Game01Test, SpacesApostrophesAndHyphensAreNotCountedForTheBlanks) {
    struct Case {
        const char* word;
        const char* keyword;
        int keywordPosition;
        std::string shown;
    };
    const std::string blank = Game01CorrectWordBox::BLANK;
    const Case cases[] = {
        {"ice cream", "icecream", 3, "ice " + blank + "ream"},
        {"don't", "dont", 3, "don'" + blank},
        {"T-shirt", "Tshirt", 1, "T-" + blank + "hirt"},
    };
    for (const Case& c : cases) {
        bool found = false;
        // The blank is drawn at random, so seeds are tried until it lands on the wanted position.
        // The loop stops with that game still open, ready for the text check.
        for (uint64_t seed = 1; seed <= 300 && !found; ++seed) {
            Open({{c.word, c.keyword, 1, "x", "x"}}, seed);
            found = Blanks().correctIndexes == std::vector<int>{c.keywordPosition};
        }
        ASSERT_TRUE(found) << c.word;
        EXPECT_EQ(WordText(), c.shown) << c.word;
    }
}

// Letters are characters: an accented letter (precomposed or with a combining mark) is one blank
// and one falling letter, both apostrophes are passed over, and the word can be finished.
TEST_F(Game01Test, WordsOutsideAsciiBlankAndFallWholeCharacters) {
    struct Case {
        const char* word;
        // Listed in word order without the apostrophes, since the check below walks through them
        // in step with the word.
        std::vector<std::string> letters;  // the characters that may be blanked
    };
    const Case cases[] = {
        {"don\u2019t", {"d", "o", "n", "t"}},           {"don't", {"d", "o", "n", "t"}},
        {"caf\u00E9", {"c", "a", "f", "\u00E9"}},       {"cafe\u0301", {"c", "a", "f", "e\u0301"}},
        {"na\u00EFve", {"n", "a", "\u00EF", "v", "e"}}, {"cat", {"c", "a", "t"}},
    };
    const std::string blank = Game01CorrectWordBox::BLANK;
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            // No keyword: the word's own letters are taken.
            Open({{c.word, "", 3, "x", "x"}}, seed);
            const std::vector<std::string> characters = engine::SplitCharacters(c.word);
            const auto& wordList = Find<Game01CorrectWordBox>("correctWordBox")->WordList();
            ASSERT_EQ(wordList.size(), characters.size()) << c.word;
            std::vector<std::string> blanked;
            // Index into the case's letters; it stands still at an apostrophe. In "don't" the "t"
            // is at index 4 of the word but is letter 3.
            int counted = 0;
            for (size_t i = 0; i < characters.size(); ++i) {
                const bool passedOver = characters[i] == "'" || characters[i] == "\u2019";
                if (wordList[i] == blank) {
                    EXPECT_FALSE(passedOver) << c.word;
                    EXPECT_EQ(c.letters[static_cast<size_t>(counted)], characters[i]) << c.word;
                    blanked.push_back(characters[i]);
                } else {
                    EXPECT_EQ(wordList[i], characters[i]) << c.word;
                }
                counted += passedOver ? 0 : 1;
            }
            // Three blanks were asked for, which in "cat" covers the whole word.
            EXPECT_EQ(blanked.size(), 3u) << c.word;
            std::vector<std::string> corrects = Blanks().corrects;
            // Both lists are sorted because only the set of letters matters here, not the order in
            // which they are stored.
            std::sort(corrects.begin(), corrects.end());
            std::sort(blanked.begin(), blanked.end());
            EXPECT_EQ(corrects, blanked) << c.word;
            for (Game01Example* letter : game->ExampleObjects()) {
                EXPECT_TRUE(engine::IsValidUtf8(letter->ExampleString())) << c.word;
                EXPECT_EQ(engine::CharacterCount(letter->ExampleString()), 1u) << c.word;
            }
        }
        // Runs after the seed loop, so the game played is the one opened with seed 6.
        Start();
        CompleteWord();
        EXPECT_EQ(game->CurrentScore(), 1) << c.word;
        EXPECT_EQ(WordText(), c.word);
    }
}

TEST_F(Game01Test, HoldingWalksTwoHundredEveryThreeTenthsUpToTheEdgeAndTheCentreWalksLeft) {
    Open(Words({"cat", "dog"}));
    Start();
    auto* player = game->Player();
    // Presses, holds for the given time at 60 frames per second, lets go, then waits for the last
    // step to finish so that the position is at rest.
    auto hold = [this](engine::Vec2 at, double seconds, float* furthest = nullptr) {
        scene.events.Process({.position = at, .down = true, .held = true});
        for (int i = 0; i < std::lround(seconds * 60); ++i) {
            // Advances one frame at a time so that a brief overshoot past the edge is recorded,
            // not just the resting place.
            scene.Frames(1);
            if (furthest) *furthest = std::max(*furthest, game->Player()->GetPosition().x);
        }
        scene.events.Process({.position = at, .up = true});
        scene.Wait(1);  // the step under way ends
    };
    const engine::Vec2 centre = Find("playerGroup")->RectInWorld().Center();
    // Shorter than the 0.3 s interval, so exactly one step is taken.
    hold(centre, 0.25);
    EXPECT_FLOAT_EQ(player->GetPosition().x, -200);  // exactly on the centre line: left
    EXPECT_EQ(player->localScale.x, -1);             // facing its way

    const engine::Vec2 right = centre + engine::Vec2{400, 0};
    // Pressed and released with no frame between them: even so a full step follows, from -200 back
    // to 0.
    scene.events.Process({.position = right, .down = true, .held = true});
    EXPECT_GT(Find("rightButtonImage")->localScale.x, 1.05f);  // the indicator answers
    scene.events.Process({.position = right, .up = true});
    EXPECT_FLOAT_EQ(Find("rightButtonImage")->localScale.x, 1);
    scene.Wait(1);
    EXPECT_FLOAT_EQ(player->GetPosition().x, 0);
    hold(right, 0.95);  // steps at 0, 0.3, 0.6 and 0.9 s
    EXPECT_FLOAT_EQ(player->GetPosition().x, 800);
    EXPECT_EQ(player->localScale.x, 1);
    float furthest = 0;
    // From 800 the next step would reach 1000; it ends at 960, and the furthest position shows
    // that no frame went beyond it.
    hold(right, 3, &furthest);
    EXPECT_FLOAT_EQ(player->GetPosition().x, 960);
    EXPECT_FLOAT_EQ(furthest, 960);
}

TEST_F(Game01Test, WithoutACameraTouchesAreIgnoredWithALogLine) {
    Open(Words({"cat"}));
    // Cleared after Open, because Open sets the camera.
    game->SetMainCamera(nullptr);
    Start();
    scene.events.Process({.position = {1500, 300}, .down = true, .held = true});
    scene.Wait(1);
    EXPECT_FLOAT_EQ(game->Player()->GetPosition().x, 0);
    EXPECT_TRUE(scene.Logged("mainCamera is NULL"));
}

// Two clocks run from the same hit: the letters return at 3 s, but catching stays locked until 5
// s. The waits below add up to moments on either side of both limits.
TEST_F(Game01Test, AfterAHitCatchingIsLockedForFiveSecondsAndTheLettersRestartAfterThree) {
    Open(Words({"cat", "dog"}));
    Start();
    ASSERT_TRUE(Catch(WrongLetter()));
    for (Game01Example* letter : game->ExampleObjects()) EXPECT_FALSE(letter->ActiveSelf());  // paused
    // Stops just before 3 s, when nothing may be falling yet; the next 0.2 s crosses the limit.
    scene.Wait(2.9);
    EXPECT_TRUE(game->ActivatedExampleList().empty());
    scene.Wait(0.2);
    for (Game01Example* letter : game->ExampleObjects()) EXPECT_TRUE(letter->ActiveSelf());  // resumed at 3 s
    EXPECT_FALSE(DisplayShown());
    scene.Wait(0.5);
    // A falling letter that passes through the character now is not caught.
    ASSERT_FALSE(game->ActivatedExampleList().empty());
    Game01Example* falling = game->ActivatedExampleList().front();
    // Puts the letter right on the character at about 3.6 s, where it would be caught if the lock
    // were off.
    falling->SetPosition(game->Player()->GetPosition());
    scene.Frames(1);
    EXPECT_FALSE(DisplayShown());
    EXPECT_FALSE(game->Player()->isNormal);
    // Brings the total to a little over 5.1 s after the hit.
    scene.Wait(1.5);
    EXPECT_TRUE(game->Player()->isNormal);  // 5 s after the hit
}

TEST_F(Game01Test, PassSkipsAWordAndLeavesWithTheLastWord) {
    Open(Words({"cat", "dog", "sun"}));
    Start();
    auto* pass = Find("passButton");
    // Passing is possible from the first word on. The button goes as soon as the last word is
    // reached, because there is nothing left to skip to.
    scene.TapOn(pass);
    EXPECT_EQ(game->CurrentStep(), 2);
    EXPECT_TRUE(pass->ActiveSelf());
    scene.TapOn(pass);  // on the second-to-last word
    EXPECT_EQ(game->CurrentStep(), 3);
    EXPECT_FALSE(pass->ActiveSelf());
    EXPECT_EQ(game->CurrentScore(), 0);

    Open(Words({"cat"}));
    EXPECT_FALSE(Find("passButton")->ActiveSelf());  // one word: nothing to pass to
}

// An empty record must still open: the start panel stays up with the message in place of its
// button, so no game without words can be started.
TEST_F(Game01Test, ARecordWithoutWordsShowsTheStartPanelWithAMessage) {
    Open({});
    scene.Wait(1);
    EXPECT_TRUE(Find("startOverPopup/startPopup")->ActiveInHierarchy());
    EXPECT_FALSE(Find("startOverPopup/startPopup/panel/startButton")->ActiveSelf());
    EXPECT_EQ(Find<engine::Text>("startOverPopup/startPopup/panel/startMessageText")->text,
              Game01Main::NO_WORDS_MESSAGE);
    EXPECT_FALSE(game->IsPlaying());
}

TEST_F(Game01Test, ClosingTheScreenStopsEverythingAndTheNextOpeningBuildsAgain) {
    Open(Words({"cat", "dog"}));
    Start();
    scene.Wait(2);
    game->SetActive(false);
    scene.Frames(1);
    // The four copies are gone and the layout's letter remains, ready to be copied at the next
    // opening.
    EXPECT_EQ(Find("exampleGroup")->ChildCount(), 1);  // the layout's letter stays
    EXPECT_EQ(Find("progressStepComponent")->ChildCount(), 1);
    Open(Words({"cat", "dog"}));
    // Exactly five, so reopening neither keeps old copies nor adds extra ones.
    EXPECT_EQ(Find("exampleGroup")->ChildCount(), 5);
    // Five here too for a record of two words, so this count does not follow the number of words.
    EXPECT_EQ(Find("progressStepComponent")->ChildCount(), 5);
}

}  // namespace
