/*
 * Exercises the book list screen by building the real layouts and sending them taps. The
 * BookListTest fixture records what the popup reports, so its tests compare sounds, opened books,
 * deletions and download requests with what a tap should cause. Two tests stand outside the
 * fixture: one needs more tiles in place before Initialize runs, the other just a bare indicator.
 * MenusScene supplies the canvas, the pointer events, the frames and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/book_list_component.h"
#include "menus/book_list_indicator.h"
#include "menus/book_list_menu.h"
#include "menus/book_list_menu_download_gauge.h"
#include "menus/book_list_menu_layout.h"
#include "menus/book_list_popup.h"
#include "menus/book_list_popup_layout.h"
#include "menus/menus_test_scene.h"

namespace {

using menus_testing::MenusScene;

// GoogleTest makes a new fixture object for each test, so the recorders start empty and delete
// mode starts off.
struct BookListTest : ::testing::Test {
    void SetUp() override {
        popup = BookListPopupLayout::Build(scene.canvas.get());
        // The sound's name arrives as a string_view, so it is copied into a string that stays
        // valid after the call.
        popup->ON_PLAY_EFFECT_SOUND = [this](std::string_view name) { sounds.emplace_back(name); };
        popup->GO_TO_UNIT_SELECT = [this](BookType book) { opened.push_back(book); };
        popup->ON_DOWNLOAD_BOOK = [this](BookListMenu*) { ++downloads; };
        popup->ON_DELETE_BOOK_DATA = [this](BookListMenu* menu) { deleted.push_back(menu); };
        // Comes after the callbacks are set, because it hands them down to the list.
        popup->Initialize();
        list = popup->GetBookListComponent();
    }
    BookListMenu* Tile(int i) const { return list->BookListMenus()[static_cast<size_t>(i)]; }
    // The path repeats the node names given in BookListPopupLayout, and the cast relies on the
    // node there being a Button. Renaming either node breaks the lookup.
    engine::Button* DeleteModeButton() const {
        return static_cast<engine::Button*>(popup->FindChild("deleteMode/deleteModeButton"));
    }

    // Holds the canvas under which the popup is built; the popup and list pointers below are
    // borrowed.
    MenusScene scene;
    BookListPopup* popup = nullptr;
    BookListComponent* list = nullptr;
    std::vector<std::string> sounds;
    std::vector<BookType> opened;
    std::vector<BookListMenu*> deleted;
    int downloads = 0;
};

TEST_F(BookListTest, FourDownloadedBooksOnOnePageWithOneActiveDot) {
    // An ASSERT ends the test on a wrong count, which matters because Tile indexes the vector
    // without a bounds check.
    ASSERT_EQ(list->BookListMenus().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Tile(i)->GetBookType(), static_cast<BookType>(i));
        EXPECT_TRUE(Tile(i)->GetIsDownloaded());
        EXPECT_EQ(Tile(i)->name, "BookListMenu" + std::to_string(i));
    }
    EXPECT_EQ(list->CurrentListPage(), 1);
    EXPECT_EQ(list->MaxListPage(), 1);
    ASSERT_EQ(list->IndicatorList().size(), 1u);
    // Full alpha marks the dot of the current page; the paging test further down expects 0.5 for
    // the other one.
    EXPECT_FLOAT_EQ(list->IndicatorList()[0]->IndicatorImage()->color.a, 1);
    EXPECT_FALSE(popup->IsDeleteMode());
}

TEST_F(BookListTest, TheDeleteModeToggleIsAFullTouchTarget) {
    const engine::Vec2 size = DeleteModeButton()->Size();
    EXPECT_GE(size.x, 120);
    EXPECT_GE(size.y, 120);
}

TEST_F(BookListTest, TappingABookClicksAndOpensIt) {
    // The tile dips under the finger and answers on release.
    const engine::Vec2 centre = MenusScene::CentreOf(Tile(2));
    // Press and release go in as two events so that the state between them can be checked: the
    // tile is pressed, yet nothing has opened.
    scene.events.Process({.position = centre, .down = true, .held = true});
    EXPECT_TRUE(Tile(2)->IsPressed());
    EXPECT_TRUE(opened.empty());
    scene.events.Process({.position = centre, .up = true});
    EXPECT_FALSE(Tile(2)->IsPressed());
    EXPECT_EQ(sounds, std::vector<std::string>{"normal_click"});
    // Tiles count from 0, so tile 2 is L3.
    EXPECT_EQ(opened, std::vector<BookType>{BookType::L3});
    EXPECT_EQ(downloads, 0);
    EXPECT_TRUE(scene.Logged("Goto Unit Book : L3"));
}

TEST_F(BookListTest, DeleteModeSwapsThePictureAndOffersTheDeleteButtonsButNotTheFirstBooks) {
    engine::Button* toggle = DeleteModeButton();
    // Keeps the picture of the mode being off, to prove that the second tap brings the same one
    // back.
    const auto offSprite = toggle->sprite;
    scene.TapOn(toggle);
    EXPECT_TRUE(popup->IsDeleteMode());
    EXPECT_NE(toggle->sprite, offSprite);
    EXPECT_EQ(sounds, std::vector<std::string>{"normal_click"});
    // The first book's button stays hidden even in delete mode, which is why the next loop starts
    // at 1.
    EXPECT_FALSE(Tile(0)->DeleteDataButton()->ActiveInHierarchy());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(Tile(i)->DeleteDataButton()->ActiveInHierarchy()) << i;

    // A delete button passes its tile all the way up.
    scene.TapOn(Tile(3)->DeleteDataButton());
    EXPECT_EQ(deleted, std::vector<BookListMenu*>{Tile(3)});

    scene.TapOn(toggle);
    EXPECT_FALSE(popup->IsDeleteMode());
    EXPECT_EQ(toggle->sprite, offSprite);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Tile(i)->DeleteDataButton()->ActiveInHierarchy()) << i;
}

TEST_F(BookListTest, DownloadGaugeStartsOnceAndEndsOnlyWhenRunning) {
    BookListMenu* tile = Tile(1);
    BookListMenuDownloadGauge* gauge = tile->DownloadGauge();
    // ActiveSelf reads the gauge's own flag. The cover above it is hidden for a downloaded book,
    // so ActiveInHierarchy would be false throughout this test and prove nothing.
    EXPECT_FALSE(gauge->ActiveSelf());

    // Hiding a gauge that is not progressing changes nothing.
    tile->HideDownloadProgress();
    EXPECT_FALSE(gauge->GetIsProgressing());

    tile->ShowDownloadProgress();
    EXPECT_TRUE(gauge->ActiveSelf());
    EXPECT_TRUE(gauge->GetIsProgressing());
    tile->SetDownloadProgress(0.4f);
    tile->ShowDownloadProgress();  // a second start does not reset the fill
    EXPECT_FLOAT_EQ(gauge->Progress(), 0.4f);

    tile->HideDownloadProgress();
    EXPECT_FALSE(gauge->GetIsProgressing());
    EXPECT_TRUE(tile->GetIsDownloaded());

    // Initialize (the end of a deletion) hides the whole presentation again.
    tile->Initialize(BookType::L2);
    EXPECT_FALSE(gauge->ActiveSelf());
}

// A book not stored waits under its cover, its tap asks for the download, and a finished
// download uncovers it for good: its next tap opens it.
TEST_F(BookListTest, ABookNotStoredAsksForItsDownloadUntilItHasDownloaded) {
    BookListMenu* tile = Tile(1);
    // Tiles start as downloaded, so this state has to be set by hand.
    tile->MarkNotDownloaded();
    EXPECT_FALSE(tile->GetIsDownloaded());
    EXPECT_TRUE(tile->FindChild("downloadCover")->ActiveSelf());
    EXPECT_TRUE(tile->FindChild("downloadCover/downloadButtonImage")->ActiveSelf());

    scene.TapOn(tile);
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(scene.Logged("Download Book : L2"));

    tile->ShowDownloadProgress();
    EXPECT_TRUE(tile->DownloadGauge()->ActiveInHierarchy());  // the gauge shows on the cover
    EXPECT_FALSE(tile->FindChild("downloadCover/downloadButtonImage")->ActiveSelf());
    tile->HideDownloadProgress();
    EXPECT_TRUE(tile->GetIsDownloaded());
    EXPECT_FALSE(tile->FindChild("downloadCover")->ActiveSelf());
    scene.TapOn(tile);
    // Still 1: the second tap opened the book and did not ask for another download.
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(opened, std::vector<BookType>{BookType::L2});
}

// Uses six tiles to get a second page, then checks that the bright dot and the strip's position
// both follow the page.
TEST(BookListComponent, MoreBooksThanAPageGetADotPerPageThatFollowsThePage) {
    MenusScene scene;
    BookListPopup* popup = BookListPopupLayout::Build(scene.canvas.get());
    BookListComponent* list = popup->GetBookListComponent();
    auto* strip = static_cast<engine::UINode*>(list->FindChild("bookListGroup"));
    // The additional tiles have to be in the strip before Initialize, which sets up the pages: 4 +
    // 2 = 6 tiles give 2 pages.
    for (int extra = 4; extra < 6; ++extra)
        BookListMenuLayout::Build(strip, static_cast<BookType>(extra), {0, 0});
    popup->Initialize();
    ASSERT_EQ(list->MaxListPage(), 2);
    ASSERT_EQ(list->IndicatorList().size(), 2u);
    // Reads the dots afresh on each call, so the same lambda serves before and after the page
    // turn.
    auto alphas = [&] {
        return std::vector<float>{list->IndicatorList()[0]->IndicatorImage()->color.a,
                                  list->IndicatorList()[1]->IndicatorImage()->color.a};
    };
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0.5f}));

    list->OnNextBookList();
    // Gives the slide enough frames to finish before the dots and the position are checked.
    scene.Frames(31);
    EXPECT_EQ(alphas(), (std::vector<float>{0.5f, 1}));
    // Page 2 lies one page width along, so the strip has moved left by exactly that much.
    EXPECT_FLOAT_EQ(strip->localPosition.x, -BookListComponent::PAGE_WIDTH);

    // A swipe on the last page neither moves nor clicks.
    std::vector<std::string> sounds;
    // Replaced on the list itself after the page turn, so that only a sound from the swipe could
    // be recorded.
    list->ON_PLAY_EFFECT_SOUND = [&](std::string_view name) { sounds.emplace_back(name); };
    list->OnSwipeBookList(EbookSwipeType::RIGHT);
    EXPECT_EQ(list->CurrentListPage(), 2);
    EXPECT_TRUE(sounds.empty());
}

// Adds the indicator directly, without a layout to give it an image. Activate is called as well,
// to show that it can run after Initialize has logged the missing image.
TEST(BookListIndicator, WithoutAnImageLogsAndKeepsNoColour) {
    MenusScene scene;
    auto* dot = scene.canvas->AddChild<BookListIndicator>("dot");
    dot->Initialize();
    dot->Activate();
    EXPECT_TRUE(scene.Logged("BookListIndicator.Initialize : indicatorImage is null"));
}

}  // namespace
