/*
 * Runs the navigator built by its real layout over four plain popups, and checks what the home
 * button, the back button and the back key leave visible. Nodes are found by path and clicked
 * directly, without pointer positions. No frame is run, so the checks expect each screen change to
 * have set its active states by the time the call returns. The later tests cover the dialogs:
 * which action they run, where their texts sit and whether long texts fit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/node_path.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/alert_popup.h"
#include "shell/tobalo_navigator.h"
#include "shell/tobalo_navigator_layout.h"
#include "shell/ui_popup.h"

namespace {

// Holds a canvas with the four screens and a navigator on top. popups[0] stands for the book list,
// which is never pushed on the stacks.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::Node::CreateRoot<engine::Canvas>("Canvas");
        for (const char* name :
             {"BookListPopup", "AudioSelectPopup", "UnitSelectPopup", "ContentsSelectPopup"}) {
            auto* popup = root->AddChild<UIPopup>(name);
            // The list is empty only on the first pass, so the book list alone starts active.
            popup->SetActive(popups.empty());
            popups.push_back(popup);
        }
        navigator = TobaloNavigatorLayout::Build(root.get());
        navigator->ON_PLAY_EFFECT_SOUND = [this](std::string_view name) { sounds.emplace_back(name); };
        // Comes after the build, since it uses the buttons and the label that the layout creates.
        navigator->Initialize();
    }
    void TearDown() override { engine::Node::DestroyRoot(std::move(root)); }

    // Expects exactly one match, so a short name such as "homeButton" must be unique in the tree.
    // The dialogs share names such as "okButton", which therefore need the dialog's name in front.
    engine::Node* Find(std::string_view path) {
        auto found = engine::FindByPath(*root, path);
        EXPECT_EQ(found.size(), 1u) << path;
        return found.empty() ? nullptr : found.front();
    }
    // Looks at the parents too, so a node inside a hidden group counts as hidden.
    bool Visible(std::string_view path) { return Find(path)->ActiveInHierarchy(); }
    std::string TextAt(std::string_view path) { return static_cast<engine::Text*>(Find(path))->text; }
    void Click(std::string_view path) { static_cast<engine::Button*>(Find(path))->OnPointerClick({}); }

    // Opens popups[index] over popups[index - 1] as the screen flows do.
    void Open(size_t index) {
        popups[index]->ShowWithMotion(MotionType::LR);
        popups[index - 1]->HideWithMotion(MotionType::LR);
        // The action undoes the opening: the screen below returns and this one leaves, both with
        // the opposite motion.
        TobaloNavigator::AddPopup(popups[index], [this, index] {
            popups[index - 1]->ShowWithMotion(MotionType::RL);
            popups[index]->HideWithMotion(MotionType::RL);
        });
    }

    std::unique_ptr<engine::Canvas> root;
    std::vector<UIPopup*> popups;
    TobaloNavigator* navigator = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(NavigatorTest, ButtonsShowWithTheFirstScreenAndBackClosesTheTopOne) {
    EXPECT_FALSE(Visible("TobaloNavigator/backButton"));
    Open(1);
    Open(2);
    EXPECT_TRUE(Visible("homeButton"));
    EXPECT_TRUE(Visible("backButton"));
    // Runs the action of popups[2], which shows popups[1] again; the entry of popups[1] is the one
    // left on the stack.
    Click("backButton");
    EXPECT_TRUE(popups[1]->ActiveSelf());
    EXPECT_FALSE(popups[2]->ActiveSelf());
    EXPECT_EQ(TobaloNavigator::popupList.size(), 1u);
    // One click gives one sound, and opening the screens gives none.
    EXPECT_EQ(sounds, std::vector<std::string>{"normal_click"});
}

// Three entries reach the branch for screens in between. The first pass closes popups[3] and shows
// popups[2], the second runs the action of popups[2] and hides it, and the last closes popups[1]
// and shows the book list.
TEST_F(NavigatorTest, HomeWithThreeScreensLeavesOnlyTheBookList) {
    Open(1);
    Open(2);
    Open(3);
    navigator->ShowUnitDisplay(3);
    EXPECT_EQ(TextAt("unitText"), "Unit 3");
    Click("homeButton");
    EXPECT_TRUE(popups[0]->ActiveSelf());
    for (size_t i = 1; i < popups.size(); ++i) EXPECT_FALSE(popups[i]->ActiveSelf()) << popups[i]->name;
    EXPECT_TRUE(TobaloNavigator::popupList.empty());
    EXPECT_TRUE(TobaloNavigator::backButtonActionList.empty());
    EXPECT_FALSE(Visible("homeButton"));
    EXPECT_FALSE(Visible("backButton"));
    EXPECT_FALSE(Visible("unitDisplayGroup"));
}

// Two entries take the other path: closing popups[2] shows popups[1] again, so the second pass has
// to hide it before the book list returns.
TEST_F(NavigatorTest, HomeWithTwoScreensHidesTheLowerOne) {
    Open(1);
    Open(2);
    Click("homeButton");
    EXPECT_TRUE(popups[0]->ActiveSelf());
    EXPECT_FALSE(popups[1]->ActiveSelf());
    EXPECT_FALSE(popups[2]->ActiveSelf());
}

TEST_F(NavigatorTest, BackKeyClosesTheAlertOnlyAndNothingWhenItMayNotClose) {
    Open(1);
    int confirmed = 0;
    navigator->ShowAlert("Please connect internet and try again.", "", [&confirmed] { ++confirmed; });
    EXPECT_EQ(TextAt("AlertPopup/errorText"), "");
    navigator->BackButtonAction();
    EXPECT_FALSE(Visible("AlertPopup"));
    // Closing by the back key is not an answer, so the OK action has not run.
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(TobaloNavigator::popupList.size(), 1u) << "the screen below stays open";

    navigator->ShowAlert("Wait data downloading.", "[Don't close the application.]",
                         [&confirmed] { ++confirmed; });
    // From here the alert refuses to close, yet it still takes the back key, and the screen below
    // keeps its entry.
    navigator->GetAlertPopup()->CanClose(false);
    navigator->BackButtonAction();
    EXPECT_TRUE(Visible("AlertPopup"));
    EXPECT_EQ(TobaloNavigator::popupList.size(), 1u);
    Click("AlertPopup/okButton");
    EXPECT_EQ(confirmed, 1) << "OK runs its action though the alert stays";
    EXPECT_TRUE(Visible("AlertPopup"));
    EXPECT_EQ(TextAt("AlertPopup/alertText"), "Wait data downloading.");
}

TEST_F(NavigatorTest, BackKeyClosesTheTwoButtonAlertWithoutEitherAction) {
    int actions = 0;
    navigator->ShowDownloadAlert(
        "Do you want to delete\nthe [Level3]'s data?", std::nullopt, [&] { ++actions; }, [&] { ++actions; });
    auto* question = static_cast<engine::UINode*>(Find("DownloadAlertPopup/alertText"));
    // Without an added line the question sits at 99; with one it moves up by 27 to 126 to make
    // room.
    EXPECT_EQ(question->AnchoredPosition(), (engine::Vec2{0, 99}));
    navigator->BackButtonAction();
    EXPECT_FALSE(Visible("DownloadAlertPopup"));
    EXPECT_EQ(actions, 0);
    // No screen is open here, so a key that went past the dialog would have brought up the
    // question to quit.
    EXPECT_FALSE(Visible("AppExitPopup"));

    // OK adds 10 and cancel adds 1, so the total tells which action ran: 10 after OK, then 11
    // after the cancel below.
    navigator->ShowDownloadAlert(
        "If you use 3G or LTE,\nyou\u2019ll be charged a data fee.", "(Data Size : 225MB)",
        [&] { actions += 10; }, [&] { ++actions; });
    EXPECT_EQ(question->AnchoredPosition(), (engine::Vec2{0, 126}));
    EXPECT_EQ(TextAt("DownloadAlertPopup/addText"), "(Data Size : 225MB)");
    Click("DownloadAlertPopup/okButton");
    EXPECT_EQ(actions, 10);
    // Answering clears the added line, so it cannot show up in the next question.
    EXPECT_EQ(TextAt("DownloadAlertPopup/addText"), "");
    navigator->ShowDownloadAlert(
        "q", "", [&] { actions += 10; }, [&] { ++actions; });
    EXPECT_EQ(question->AnchoredPosition(), (engine::Vec2{0, 126})) << "an empty line still counts as given";
    Click("DownloadAlertPopup/cancelButton");
    EXPECT_EQ(actions, 11);
}

TEST_F(NavigatorTest, BackKeyWithNoScreenAsksToQuitAndTheQuestionStaysUntilCancel) {
    navigator->BackButtonAction();
    EXPECT_TRUE(Visible("AppExitPopup"));
    // The stack is still empty, so the second key shows the same question again instead of closing
    // it.
    navigator->BackButtonAction();
    EXPECT_TRUE(Visible("AppExitPopup"));
    Click("AppExitPopup/cancelButton");
    EXPECT_FALSE(Visible("AppExitPopup"));
    EXPECT_TRUE(popups[0]->ActiveSelf());
}

// A disk error names its path: every text of both alerts stays inside its own rectangle.
TEST_F(NavigatorTest, LongAlertTextsWrapAndShrinkInsideThePanel) {
    // The path has no spaces to wrap at, which makes it the hard case for fitting a line.
    const std::string path = "/home/a-parent/.local/share/tobalo/DownloadAssets/sound/sound_l1_u10.mp4";
    const std::string longError = "Cannot write " + path + ": No space left on device";
    navigator->ShowAlert("An error occurred while downloading. Please check the free space and try again.",
                         longError, {});
    navigator->ShowDownloadAlert(
        "Do you want to download the data of this book? It takes a while on a slow "
        "network and needs a lot of free space.",
        "(Data Size : 225MB) will be stored in " + path, {}, {});
    for (const char* name : {"AlertPopup/alertText", "AlertPopup/errorText", "DownloadAlertPopup/alertText",
                             "DownloadAlertPopup/addText"}) {
        auto* label = static_cast<engine::Text*>(Find(name));
        // The size the text needs is compared with the size its rectangle has, in both directions.
        const engine::Vec2 needed = label->PreferredSize(), room = label->Size();
        EXPECT_LE(needed.x, room.x) << name;
        EXPECT_LE(needed.y, room.y) << name;
    }
}

// Showing an alert again replaces the earlier action. If the two added up, the single click would
// count 2.
TEST_F(NavigatorTest, ReshownAlertAnswersOkOnce) {
    int confirmed = 0;
    navigator->ShowAlert("a", "b", [&confirmed] { ++confirmed; });
    navigator->ShowAlert("a", "b", [&confirmed] { ++confirmed; });
    Click("AlertPopup/okButton");
    EXPECT_EQ(confirmed, 1);
}

TEST_F(NavigatorTest, FlashCardPicturesSwapAndReturn) {
    auto* home = static_cast<engine::Button*>(Find("homeButton"));
    // Keeps the texture itself, so the last check asks for the very same object and not just a
    // similar picture.
    auto normal = home->sprite;
    navigator->setBtnFlashCard();
    EXPECT_NE(home->sprite, normal);
    navigator->setBtnDefault();
    EXPECT_EQ(home->sprite, normal);
}

}  // namespace
