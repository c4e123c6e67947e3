// The results kept, in the whole app: a unit's game ended through the frame raises the unit's
// stars and the game's check when the child comes back; the grown-ups' question in front of the
// delete mode and the grown-ups' page refuses a wrong answer and changes nothing; a book's
// deletion forgets that book's results only.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/key_value_store.h"
#include "games/frame/game_display_correct.h"
#include "games/frame/game_start_over_popup.h"
#include "games/frame/progress_step_component.h"
#include "games/frame/word_game_screen.h"
#include "menus/book_list_popup.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_progress_manager.h"
#include "tests/scenario_test_support.h"

namespace {

// Each test starts the whole app afresh and drives it with short scripts of taps, keys and
// expectations; Run gives 0 when a script passes. Results are checked twice where it matters: on
// the screen the user sees, and directly in the progress manager. The numbers in node names count
// from 0, so UnitListMenu1 and GrownUpsUnit1 both stand for unit 2, and BookListMenu2 stands for
// L3.
class ProgressScenarioTest : public scenario_test::ScenarioTest {
protected:
    // The app must be started and have run two frames before the nodes are looked up. The ASSERT
    // leaves SetUp on a failed script, and gtest then skips the test body, so no test runs with
    // these pointers still null.
    void SetUp() override {
        ScenarioTest::SetUp();
        Start();
        ASSERT_EQ(Run("frames 2"), 0);
        progress = Find<TobaloProgressManager>("TobaloProgressManager");
        bookList = Find<BookListPopup>("BookListPopup");
    }

    template <class T>
    T* Piece(engine::Node* screen, std::string_view name) {
        // The cast gives null both for a name that isn't there and for a node of another type; the
        // failure message carries the name in either case. EXPECT is used since gtest's ASSERT
        // macros need a function returning void.
        auto* found = dynamic_cast<T*>(scenario_test::FindNamed(*screen, name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // L1 unit 2's word game (GAME01), opened from its unit.
    engine::Node* OpenUnitTwosGame() {
        // The contents list of L1 unit 2 must already be on the screen: this taps the game's entry
        // only and picks neither book nor unit.
        EXPECT_EQ(Run("tap ContentsListMenu4\nframes 2\nexpect Game01Main visible"), 0);
        return Find<engine::Node>("Game01Main");
    }
    // The game's end as the frame shows it: `lit` steps of five and the end panel.
    void EndGame(engine::Node* game, int lit) {
        // The lit steps and the panel's picture are set before the panel is shown, so the whole
        // outcome is in place at that call. Only five lit steps take the mission clear picture; 0
        // to 4 take the game over one.
        Piece<ProgressStepComponent>(game, "progressStepComponent")->SetProgress(lit);
        auto* panel = Piece<GameStartOverPopup>(game, "startOverPopup");
        if (lit == 5) {
            panel->SetMissionClearTextImage();
        } else {
            panel->SetGameOverTextImage();
        }
        panel->ShowGameOverPopup();
    }

    TobaloProgressManager* progress = nullptr;
    BookListPopup* bookList = nullptr;
};

TEST_F(ProgressScenarioTest, AGameEndedRaisesTheStarsOnABetterScoreOnlyAndShowsTheCheckOnTheWayBack) {
    ASSERT_EQ(Run("tap BookListMenu0\ntap contentsButton\nexpect UnitListMenu1/unitStars hidden\n"
                  "tap UnitListMenu1\nframes 2\nexpect ContentsListMenu4/clearedMark hidden"),
              0);
    engine::Node* game = OpenUnitTwosGame();
    // Every answer comes through the correct/wrong display: a word's first answer counts.
    auto* display = Piece<GameDisplayCorrect>(game, "displayCorrect");
    display->Show(false, {});
    display->Show(true, {});
    // Two steps of five are worth one star and leave the unit's game without its check. The first
    // back returns to the contents list, the second to the unit list, where the star is read.
    EndGame(game, 2);
    EXPECT_EQ(Run("key back\nexpect ContentsListMenu4/clearedMark hidden\nkey back\n"
                  "expect UnitListMenu1/unitStars visible\nexpect UnitListMenu1/unitStars text \"1\"\n"
                  "expect UnitListMenu0/unitStars hidden"),
              0);
    // The wrong answer came first, so it makes asked 1 and wrong 1. The right answer after it is
    // for the same word and moves neither number; had it counted, asked would be 2.
    const auto hardest = progress->HardestWords(BookType::L1, 5);
    ASSERT_EQ(hardest.size(), 1u);
    EXPECT_EQ(hardest[0].unit, 2);
    EXPECT_EQ(hardest[0].asked, 1);
    EXPECT_EQ(hardest[0].wrong, 1);

    // The two backs ended on the unit list, so unit 2 has to be entered again before its game can
    // be opened.
    ASSERT_EQ(Run("tap UnitListMenu1\nframes 2"), 0);
    EndGame(OpenUnitTwosGame(), 5);
    EXPECT_EQ(Run("key back\nexpect ContentsListMenu4/clearedMark visible\nscreenshot contents_cleared.png\n"
                  "key back\nexpect UnitListMenu1/unitStars text \"3\"\nscreenshot unit_stars.png"),
              0);
    // A worse game after the full one: one step of five would be worth one star, yet the three
    // stars and the check must both stay.
    ASSERT_EQ(Run("tap UnitListMenu1\nframes 2"), 0);
    EndGame(OpenUnitTwosGame(), 1);
    EXPECT_EQ(Run("key back\nexpect ContentsListMenu4/clearedMark visible\nkey back\n"
                  "expect UnitListMenu1/unitStars text \"3\""),
              0);
}

TEST_F(ProgressScenarioTest, TheBinAsksTheGrownUpsQuestionAWrongAnswerOrBackChangesNothing) {
    EXPECT_EQ(Run("tap deleteModeButton\nexpect ParentGatePopup visible\nexpect BookListPopup visible\n"
                  "expect BookListMenu2/deleteDataButton hidden\nscreenshot gate.png"),
              0);
    EXPECT_EQ(Run(AnswerGate(false) +
                  "expect ParentGatePopup hidden\nexpect BookListMenu2/deleteDataButton hidden"),
              0);
    // The hidden button shows only what is drawn; the mode itself and the navigator's popup list
    // are checked too, so a gate that vanished but stayed listed would fail here.
    EXPECT_FALSE(bookList->IsDeleteMode());
    EXPECT_TRUE(TobaloNavigator::popupList.empty());
    // Back at the question must close the question alone. AppExitPopup staying hidden shows that
    // the same key press did not also reach the book list beneath.
    EXPECT_EQ(
        Run("tap deleteModeButton\nkey back\nexpect ParentGatePopup hidden\nexpect AppExitPopup hidden\n"
            "expect BookListMenu2/deleteDataButton hidden"),
        0);
    EXPECT_FALSE(bookList->IsDeleteMode());
    // The right answer: the delete mode as ever; leaving it asks nothing.
    EXPECT_EQ(Run("tap deleteModeButton"), 0);
    EXPECT_EQ(
        Run(AnswerGate() + "expect ParentGatePopup hidden\nexpect BookListMenu2/deleteDataButton visible"),
        0);
    EXPECT_TRUE(bookList->IsDeleteMode());
    EXPECT_EQ(Run("tap deleteModeButton\nexpect ParentGatePopup hidden\nexpect "
                  "BookListMenu2/deleteDataButton hidden"),
              0);
    EXPECT_FALSE(bookList->IsDeleteMode());
    EXPECT_TRUE(TobaloNavigator::popupList.empty());
}

TEST_F(ProgressScenarioTest, TheGrownUpsPageShowsEachUnitAndTheHardestWordsAndResetsBehindASecondQuestion) {
    // Five of five gives unit 2 three stars and the check, three of five gives unit 3 two stars
    // and no check, and one of five gives L2's unit 1 one star. The last argument of
    // RecordFirstAnswer means wrong, so "kite" stands at 2 wrong of 2 and ranks above the
    // sentence, wrong once. The sentence has no card, which is why hardWordPicture1 is expected to
    // stay hidden.
    progress->RecordGameEnd(BookType::L1, 2, 5, 5, true);
    progress->RecordGameEnd(BookType::L1, 3, 3, 5, false);
    progress->RecordFirstAnswer(BookType::L1, 3, "kite", true);
    progress->RecordFirstAnswer(BookType::L1, 3, "kite", true);
    progress->RecordFirstAnswer(BookType::L1, 5, "a sentence no card shows", true);
    progress->RecordGameEnd(BookType::L2, 1, 1, 5, false);
    EXPECT_EQ(Run("tap grownUpsButton"), 0);
    EXPECT_EQ(Run(AnswerGate(false) + "expect GrownUpsPopup hidden\n"
                                      "expect BookListPopup visible"),
              0);
    EXPECT_EQ(Run("tap grownUpsButton"), 0);
    EXPECT_EQ(
        Run(AnswerGate() +
            "expect GrownUpsPopup visible\nexpect BookListPopup hidden\n"
            "expect GrownUpsUnit1/unitStars text \"3\"\nexpect GrownUpsUnit1/clearedMark visible\n"
            "expect GrownUpsUnit2/unitStars text \"2\"\nexpect GrownUpsUnit2/clearedMark hidden\n"
            "expect GrownUpsUnit0/stateText visible\n"
            "expect hardWord0 text \"kite  (Unit 3): wrong first 2 of 2\"\nframes 3\n"
            "expect hardWordPicture0 visible\nexpect hardWordPicture1 hidden\nscreenshot grown_ups.png\n"
            "tap bookButton1\nexpect GrownUpsUnit0/unitStars text \"1\"\nexpect "
            "GrownUpsUnit1/stateText visible\n"
            "expect hardWord0 text \"No wrong answers yet.\"\ntap bookButton0"),
        0);
    // Reset: a wrong answer keeps everything, the right one forgets every book's results.
    EXPECT_EQ(Run("tap resetProgressButton"), 0);
    EXPECT_EQ(Run(AnswerGate(false) + "expect GrownUpsPopup visible"), 0);
    // The page is back on L1 here, so L2's result is asked of the manager directly; the reset
    // covers books that are not on display.
    EXPECT_TRUE(progress->GetUnitResult(BookType::L2, 1).has_value());
    EXPECT_EQ(Run("tap resetProgressButton"), 0);
    EXPECT_EQ(Run(AnswerGate() +
                  "expect GrownUpsPopup visible\nexpect GrownUpsUnit1/unitStars hidden\n"
                  "expect hardWord0 text \"No wrong answers yet.\"\nkey back\nexpect BookListPopup visible"),
              0);
    EXPECT_FALSE(progress->GetUnitResult(BookType::L1, 2).has_value());
    EXPECT_FALSE(progress->GetUnitResult(BookType::L2, 1).has_value());
}

TEST_F(ProgressScenarioTest, ABooksDeletionForgetsThatBooksResultsAndNoOtherBooks) {
    progress->RecordGameEnd(BookType::L2, 1, 5, 5, true);
    progress->RecordGameEnd(BookType::L3, 4, 4, 5, false);
    progress->RecordFirstAnswer(BookType::L3, 4, "kite", true);
    // The delete buttons appear only in delete mode, so the way to a deletion runs through the
    // grown-ups' question first and then the alert's own confirmation.
    EXPECT_EQ(Run("tap deleteModeButton"), 0);
    EXPECT_EQ(
        Run(AnswerGate() + "tap BookListMenu2/deleteDataButton\ntap DownloadAlertPopup/okButton\nframes 3"),
        0);
    EXPECT_FALSE(progress->GetUnitResult(BookType::L3, 4).has_value());
    EXPECT_TRUE(progress->HardestWords(BookType::L3, 5).empty());
    EXPECT_TRUE(progress->IsUnitCleared(BookType::L2, 1));
    // The forgetting must have reached the store, not just the manager's memory. Keys hold the
    // book and the unit, so L3's unit 4 is gone while L2's unit 1 keeps its entry.
    EXPECT_FALSE(progress->HasUnwrittenChanges());
    EXPECT_FALSE(engine::KeyValueStore::Shared().Has("progress/L3/4/best"));
    EXPECT_TRUE(engine::KeyValueStore::Shared().Has("progress/L2/1/best"));
}

}  // namespace
