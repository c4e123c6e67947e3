// The frame pieces as every game drives them: panels and their dimming, the start sound that a
// quick start skips, the correct/wrong display and its one-second callback, the step row.
#include <gtest/gtest.h>

#include "games/frame/frame_test_scene.h"
#include "games/frame/game_display_correct_layout.h"
#include "games/frame/game_frame_button.h"
#include "games/frame/game_start_over_popup_layout.h"
#include "games/frame/listen_button.h"
#include "games/frame/progress_step_component_layout.h"
#include "games/frame/word_game_frame_layout.h"
#include "model/game_instructions.h"

namespace {

using frame_testing::FrameScene;

// A missing path and a node of another type both end as null here. The failure is only recorded,
// so the test runs on and a caller that uses the result would then dereference null.
template <class T = engine::UINode>
T* Find(engine::Node* root, std::string_view path) {
    auto* node = dynamic_cast<T*>(root->FindChild(path));
    EXPECT_NE(node, nullptr) << path;
    return node;
}

// Gives each test a popup that Initialize has already closed. The nodes are looked up after that,
// so FindChild has to reach inactive nodes too.
struct StartOverPopupTest : ::testing::Test {
    void SetUp() override {
        popup = GameStartOverPopupLayout::Build(scene.canvas.get());
        popup->ON_PLAY_EFFECT_SOUND = scene.Player();
        popup->Initialize();
        bgImage = Find<engine::Image>(popup, "bgImage");
        title = Find<engine::Image>(popup, "overPopup/panel/overPopupTextImage");
        stars = Find(popup, "overPopup/panel/starsGroup");
    }
    FrameScene scene;
    GameStartOverPopup* popup = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Image* title = nullptr;
    engine::UINode* stars = nullptr;
};

// Initialize has already chosen the mission clear title, stars and sound, so ShowGameOverPopup
// needs no setter before it. The game over half shows that title, stars and sound change together
// while the dimming stays at 128.
TEST_F(StartOverPopupTest, EndPanelWithoutATitleSetterIsAMissionClearDimmedAtHalf) {
    EXPECT_FALSE(popup->ActiveSelf());
    popup->ShowGameOverPopup();
    EXPECT_TRUE(popup->ActiveInHierarchy());
    EXPECT_TRUE(Find(popup, "overPopup")->ActiveSelf());
    EXPECT_FALSE(Find(popup, "startPopup")->ActiveSelf());
    EXPECT_TRUE(stars->ActiveInHierarchy());
    EXPECT_EQ(scene.played, (std::vector<std::string>{"mission_clear"}));
    EXPECT_EQ(bgImage->color.A8(), 128);
    // Kept for two comparisons: the game over title must differ from it, and Initialize must bring
    // this very texture back.
    const auto clearTitle = title->sprite;

    popup->HideGameOverPopup();
    EXPECT_FALSE(popup->ActiveSelf());
    popup->SetGameOverTextImage();
    popup->ShowGameOverPopup();
    EXPECT_NE(title->sprite, clearTitle);
    // The two titles may differ in size, so the image has to take the size of whichever texture it
    // now holds, or the new title would be drawn stretched.
    EXPECT_EQ(title->SizeDelta(), engine::Vec2(static_cast<float>(title->sprite->Width()),
                                               static_cast<float>(title->sprite->Height())));
    EXPECT_FALSE(stars->ActiveInHierarchy());
    EXPECT_EQ(scene.played.back(), "gameover");
    EXPECT_EQ(bgImage->color.A8(), 128);

    // Called while the end panel is still open: it must also undo the game over choice made above.
    popup->Initialize();  // back to mission clear
    EXPECT_TRUE(popup->IsMissonClear());
    EXPECT_EQ(title->sprite, clearTitle);
}

// The virtual clock runs 60 frames a second, so half a second is 30 frames: nothing has played
// after 29, and the next frame brings the sound.
TEST_F(StartOverPopupTest, StartSoundFollowsHalfASecondLaterUnlessTheChildStartsFirst) {
    popup->ShowStartPopup();
    EXPECT_TRUE(Find(popup, "startPopup")->ActiveInHierarchy());
    EXPECT_EQ(bgImage->color.A8(), 219);
    scene.Frames(29);
    EXPECT_TRUE(scene.played.empty());
    scene.Frames(1);
    EXPECT_EQ(scene.played, (std::vector<std::string>{"gamestart"}));

    scene.played.clear();
    popup->HideStartPopup();
    popup->ShowStartPopup();
    // 0.4 seconds are 24 frames, six short of the sound. The full second after closing shows that
    // the wait was dropped and not merely delayed.
    scene.Wait(0.4);
    popup->HideStartPopup();
    scene.Wait(1);
    EXPECT_TRUE(scene.played.empty());
}

TEST_F(StartOverPopupTest, ButtonsSwapTheirPictureWhilePressedAndClickWithASound) {
    int starts = 0, retries = 0;
    // The check inside the action runs only if the action is called; the count of starts below
    // makes sure that it was.
    popup->SetStartAction([&] {
        EXPECT_EQ(scene.played.back(), "normal_click");  // the sound comes first
        ++starts;
    });
    popup->SetRetryAction([&] { ++retries; });
    popup->ShowStartPopup();
    scene.Frames(1);
    auto* start = Find<GameStartButton>(popup, "startPopup/panel/startButton");
    scene.PressOn(start);
    EXPECT_EQ(start->buttonImage->sprite, start->overSprite);
    // One release does two things: it restores the normal picture and, as the press was on the
    // same button, counts as the click.
    scene.ReleaseOn(start);
    EXPECT_EQ(start->buttonImage->sprite, start->normalSprite);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(retries, 0);

    // ShowGameOverPopup does not close the start panel itself, so the test closes it first, as a
    // game has to.
    popup->HideStartPopup();
    popup->ShowGameOverPopup();
    scene.Frames(1);
    scene.TapOn(Find(popup, "overPopup/panel/retryButton"));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(scene.played.back(), "normal_click");
}

// The start panel speaks its instruction once the start sound is over, says it again from its
// listen button, and falls silent when it closes, by Start or by leaving the game.
TEST_F(StartOverPopupTest, TheStartPanelSpeaksItsInstructionUntilItCloses) {
    std::vector<std::string> spoken;
    int stops = 0;
    popup->ON_PLAY_INSTRUCTION = [&](std::string_view clip) { spoken.emplace_back(clip); };
    popup->ON_STOP_INSTRUCTION = [&] { ++stops; };
    popup->SetStartPanelHelp(StartPanelHelp::ForGame(GameType::GAME04));
    auto* hand = Find<HowToHand>(popup, "startPopup/panel/howToHand");
    popup->ShowStartPopup();
    EXPECT_TRUE(hand->ActiveInHierarchy());
    EXPECT_EQ(hand->CurrentMove(), HowToHand::Move::Drag);
    scene.Wait(0.5);
    EXPECT_TRUE(spoken.empty()) << "the start sound comes first";
    // This wait starts counting when the start sound plays, at 0.5 seconds. The extra 0.05 is
    // three frames of margin, so that rounding to whole frames cannot end the wait too early.
    scene.Wait(GameStartOverPopup::INSTRUCTION_WAIT_TIME + 0.05);
    EXPECT_EQ(spoken, (std::vector<std::string>{"instruction_game04"}));
    // The listen button speaks without the routine's waits, so the second entry is there right
    // after the tap.
    scene.TapOn(Find(popup, "startPopup/panel/instructionListenButton"));
    EXPECT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken.back(), "instruction_game04");
    popup->HideStartPopup();
    // Exactly one stop: HideStartPopup also disables the popup, and OnDisable must not report the
    // same closing again.
    EXPECT_EQ(stops, 1);
    popup->ShowGameOverPopup();
    popup->HideGameOverPopup();
    EXPECT_EQ(stops, 1) << "the end panel leaves the words' voice alone";

    // Leaving the game while the panel stands stops the voice too; a tap-only game has no drag.
    popup->SetStartPanelHelp(StartPanelHelp::ForGame(GameType::GAME02));
    popup->ShowStartPopup();
    EXPECT_EQ(hand->CurrentMove(), HowToHand::Move::Tap);
    // Switches off the whole popup without HideStartPopup, as leaving the game does. The start
    // panel's own flag is still set, and that is how OnDisable knows there is a voice to stop.
    popup->SetActive(false);
    EXPECT_EQ(stops, 2);
    popup->SetStartPanelHelp(StartPanelHelp::ForGame(GameType::GAME06));
    popup->ShowStartPopup();
    EXPECT_FALSE(hand->ActiveSelf()) << "no hand where the first move is plain";
}

// ShowStartPopup leaves the message and the button as they are, so a message set before the panel
// opens is still there afterwards. Only Initialize swaps them back.
TEST_F(StartOverPopupTest, AMessageTakesThePlaceOfTheStartButtonUntilTheNextOpening) {
    auto* start = Find(popup, "startPopup/panel/startButton");
    auto* message = Find<engine::Text>(popup, "startPopup/panel/startMessageText");
    popup->SetStartMessage("No words here yet");
    popup->ShowStartPopup();
    EXPECT_TRUE(message->ActiveInHierarchy());
    EXPECT_EQ(message->text, "No words here yet");
    EXPECT_FALSE(start->ActiveSelf());
    popup->Initialize();
    EXPECT_FALSE(message->ActiveSelf());
    EXPECT_TRUE(start->ActiveSelf());
}

TEST(GameStartOverPopupText, EachGameHasItsInstruction) {
    // The texts are spelled out in full, line breaks included, so a change of wording has to be
    // made here too. The value 7 is cast because it stands beside the named games; its text ends
    // in "word/letter" where GAME01 says "letter".
    const std::pair<GameType, std::string_view> cases[] = {
        {GameType::GAME01, "Tap left or right to move the \ncharacter under the correct letter."},
        {GameType::GAME02, "Tap on the screen to reach the correct word."},
        {GameType::GAME03, "Tap on the correct word to get a point."},
        {GameType::GAME04, "Drag your finger across the letters to complete the word."},
        {GameType::GAME05, "Drag your finger across the letters to complete the word."},
        {GameType::GAME06, "Tap on the cards to match the pictures with the correct words."},
        {GameType::GAME07, "Drag your finger across the words to complete the sentence."},
        {static_cast<GameType>(7),
         "Tap left or right to move the \ncharacter under the correct word/letter."},
    };
    for (const auto& [type, text] : cases) {
        EXPECT_EQ(GameInstructions::Text(type), text) << static_cast<int>(type);
    }
}

// Every game's instruction stays inside the start panel's text box (the longer ones wrap).
TEST(GameStartOverPopupTest, EveryInstructionFitsItsBox) {
    FrameScene scene;
    auto* popup = GameStartOverPopupLayout::Build(scene.canvas.get());
    auto* text = Find<engine::Text>(popup, "startPopup/panel/startInstructionText");
    // Covers the values 0 to 7, the cast one included. EXPECT lets the loop go on after a failure,
    // so one run names each text that is too wide or too high.
    for (int type = 0; type <= 7; ++type) {
        popup->SetGameStartInstructionText(static_cast<GameType>(type));
        scene.Frames(1);
        const engine::Vec2 needed = text->PreferredSize(), box = text->Size();
        EXPECT_LE(needed.x, box.x) << text->text;
        EXPECT_LE(needed.y, box.y) << text->text;
    }
}

// Tests pass an action that raises `ended` to count callbacks. ON_JUDGED stays unset although Show
// calls it, so these tests also rely on an empty callback doing nothing.
struct DisplayCorrectTest : ::testing::Test {
    void SetUp() override {
        display = GameDisplayCorrectLayout::Build(scene.canvas.get());
        display->ON_PLAY_EFFECT_SOUND = scene.Player();
        display->Initialize();
        image = Find<engine::Image>(display, "displayImage");
    }
    FrameScene scene;
    GameDisplayCorrect* display = nullptr;
    engine::Image* image = nullptr;
    int ended = 0;
};

// One second is 60 frames: after 59 the action has not run, and the 60th runs it. The pop takes
// only 30 frames, so full size is reached well before. The two seconds that follow show that the
// action is not repeated.
TEST_F(DisplayCorrectTest, ShowPlaysAtOnceAndCallsBackOneSecondLater) {
    EXPECT_FALSE(display->ActiveSelf());
    EXPECT_EQ(image->localScale, engine::Vec2(0.5f, 0.5f));
    display->Show(false, [this] { ++ended; });
    EXPECT_TRUE(display->ActiveInHierarchy());
    EXPECT_EQ(scene.played, (std::vector<std::string>{"wrong"}));
    scene.Frames(59);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(image->localScale, engine::Vec2(1, 1));  // the bounce ended at full size
    scene.Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(display->ActiveSelf());  // the game hides it
    scene.Wait(2);
    EXPECT_EQ(ended, 1);

    display->Hide();
    EXPECT_EQ(image->localScale, engine::Vec2(0.5f, 0.5f));
    // Hide resets the scale but leaves the sprite alone, so this is still the wrong picture from
    // the first Show.
    const auto wrong = image->sprite;
    display->Show(true, [this] { ++ended; });
    EXPECT_NE(image->sprite, wrong);
    EXPECT_EQ(scene.played.back(), "correct");
    // Three of the pop's 30 frames: far enough to have left half size, too early to have reached
    // full size.
    scene.Frames(3);
    EXPECT_GT(image->localScale.x, 0.5f);  // popping from half size
    EXPECT_LT(image->localScale.x, 1.0f);
}

// Disabling the node clears the routine handle, which ends the wait and is also what IsShowing
// reads. The stored action stays behind, but nothing is left to call it.
TEST_F(DisplayCorrectTest, AShowHiddenWithinItsSecondNeverCallsBack) {
    display->Show(true, [this] { ++ended; });
    scene.Wait(0.5);
    display->Hide();
    scene.Wait(2);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(display->IsShowing());
}

// The second Show comes at 0.5 seconds, so its action is due at 1.5. The check at 1.25 lies past
// 1.0, when the first wait would have ended had it survived.
TEST_F(DisplayCorrectTest, ASecondShowWithinTheWaitCallsOnlyItsOwnActionOnce) {
    int first = 0;
    display->Show(false, [&] { ++first; });
    scene.Wait(0.5);
    display->Show(true, [this] { ++ended; });
    scene.Wait(0.75);
    EXPECT_EQ(first + ended, 0);
    scene.Wait(0.25);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(ended, 1);
}

// Lit counts by the sprite's name and looks only at the icons the row lists, so icons that are
// waiting to be destroyed do not count.
struct ProgressStepTest : ::testing::Test {
    void SetUp() override { row = ProgressStepComponentLayout::Build(scene.canvas.get(), {0, 470}); }
    int Lit() const {
        int lit = 0;
        for (const engine::Image* image : row->ProgressImages())
            lit += image->sprite->Name() == "game_step_on";
        return lit;
    }
    FrameScene scene;
    ProgressStepComponent* row = nullptr;
};

// With one step the row reuses the icon the layout made, so there is still one child; five steps
// add four. DestroyObj comes before each new Initialize.
TEST_F(ProgressStepTest, TheLayoutsIconIsTheFirstAndTheRowAddsTheRest) {
    row->Initialize(1);
    EXPECT_EQ(row->ChildCount(), 1);
    EXPECT_EQ(row->ProgressImages().size(), 1u);
    row->DestroyObj();
    row->Initialize(5);
    EXPECT_EQ(row->ChildCount(), 5);
    ASSERT_EQ(row->ProgressImages().size(), 5u);
    EXPECT_EQ(row->ProgressImages()[0]->name, "stepIcon0");
    EXPECT_EQ(row->ProgressImages()[4]->name, "stepIcon4");
    EXPECT_LT(row->ProgressImages()[0]->AnchoredPosition().x, row->ProgressImages()[4]->AnchoredPosition().x);

    row->DestroyObj();
    row->Initialize(3);  // in the same frame: the dying icons are not counted
    // The row's own list is right at once, while the child count is checked only a frame later,
    // when the destroyed icons have gone.
    EXPECT_EQ(row->ProgressImages().size(), 3u);
    scene.Frames(1);
    EXPECT_EQ(row->ChildCount(), 3);

    // No step to play: no icon shows; the next row shows its icons again.
    row->DestroyObj();
    row->Initialize(0);
    scene.Frames(1);
    EXPECT_TRUE(row->ProgressImages().empty());
    // The layout's first icon may remain as a child with zero steps, so the test asks that no
    // child is visible, not that there are none.
    for (const auto& icon : row->Children()) EXPECT_FALSE(icon->ActiveInHierarchy()) << icon->name;
    row->DestroyObj();
    row->Initialize(2);
    ASSERT_EQ(row->ProgressImages().size(), 2u);
    for (const engine::Image* icon : row->ProgressImages())
        EXPECT_TRUE(icon->ActiveInHierarchy()) << icon->name;
}

TEST_F(ProgressStepTest, ProgressLightsTheFirstIcons) {
    row->Initialize(5);
    // 9 of 5 lights all five and -1 lights none, so progress outside the row is clamped. Going
    // from five lit icons to none also shows that SetProgress turns icons off again.
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {5, 5}, {9, 5}, {-1, 0}};
    for (const auto& [progress, lit] : cases) {
        row->SetProgress(progress);
        EXPECT_EQ(Lit(), lit) << progress;
    }
    row->SetProgress(3);
    row->InitProgressImages();
    EXPECT_EQ(Lit(), 0);
}

// Three taps give two entries: the first has no listener, the second comes before Initialize and
// asks for an empty clip, and the third asks for "apple".
TEST(ListenButtonTest, AClickAsksForItsClip) {
    FrameScene scene;
    auto* button = scene.canvas->AddChild<ListenButton>("listenButton");
    std::vector<std::string> asked;
    scene.TapOn(button);  // without a listener: nothing happens
    button->ON_SELECT = [&](const std::string& clip) { asked.push_back(clip); };
    scene.TapOn(button);
    button->Initialize("apple");
    scene.TapOn(button);
    EXPECT_EQ(asked, (std::vector<std::string>{"", "apple"}));
}

// The one sound callback handed to Open has to reach both the popup and the correct/wrong display:
// "gamestart", "correct" and "gameover" all arrive in the same recorder.
TEST(WordGameFrameTest, OpeningFollowsTheProtocolAndAMissingRowIsLogged) {
    FrameScene scene;
    WordGameFrame frame = WordGameFrameLayout::Build(scene.canvas.get());
    int starts = 0;
    frame.Open(
        GameType::GAME03, 5, {scene.Player()}, [&] { ++starts; }, nullptr);
    EXPECT_EQ(frame.progressStepComponent->ProgressImages().size(), 5u);
    EXPECT_TRUE(frame.startOverPopup->ActiveSelf());
    EXPECT_EQ(Find<engine::Text>(frame.startOverPopup, "startPopup/panel/startInstructionText")->text,
              "Tap on the correct word to get a point.");
    scene.Wait(0.5);
    EXPECT_EQ(scene.played, (std::vector<std::string>{"gamestart"}));
    frame.displayCorrect->Show(true, nullptr);
    EXPECT_EQ(scene.played.back(), "correct");
    frame.ShowEnd(false);
    EXPECT_EQ(scene.played.back(), "gameover");
    frame.Close();
    scene.Frames(1);
    // Only the layout's own icon is left after closing, ready for the next Open to build its row
    // from.
    EXPECT_EQ(frame.progressStepComponent->ChildCount(), 1);

    // A frame without a row must still open: the lack is logged, and later calls for progress pass
    // quietly.
    frame.progressStepComponent = nullptr;
    frame.Open(GameType::GAME01, 5, {}, nullptr, nullptr);
    EXPECT_TRUE(scene.Logged("### progressStepComponent is null"));
    frame.SetProgress(2);  // without a row: nothing
}

}  // namespace
