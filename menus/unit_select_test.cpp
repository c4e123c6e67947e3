/*
 * Drives the unit selection screen in a test scene: paging by arrow and swipe, choosing a tile,
 * reopening, tile colours and the cover fade. Each test gets a freshly built popup whose callback
 * collects the chosen indices. Moves and fades take frames, so the tests run frames before they
 * compare a position or an alpha.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/book_list_page_button.h"
#include "menus/menus_test_scene.h"
#include "menus/unit_list_component.h"
#include "menus/unit_list_menu.h"
#include "menus/unit_select_popup.h"
#include "menus/unit_select_popup_layout.h"
#include "model/ebook_utils.h"

namespace {

using menus_testing::MenusScene;

struct UnitSelectTest : ::testing::Test {
    void SetUp() override {
        popup = UnitSelectPopupLayout::Build(scene.canvas.get());
        // Must be in place before Initialize, which passes the callback on to the list.
        popup->GO_TO_SELECCT_CONTENTS = [this](int unit) { chosen.push_back(unit); };
        popup->Initialize();
        list = popup->GetUnitListComponent();
        // The casts are unchecked, so these names must belong to nodes of exactly these types.
        left = static_cast<BookListPageButton*>(list->FindChild("leftButton"));
        right = static_cast<BookListPageButton*>(list->FindChild("rightButton"));
        swipe = static_cast<engine::UINode*>(list->FindChild("swipeComponent"));
    }
    UnitListMenu* Tile(int i) const { return list->UnitListMenus()[static_cast<size_t>(i)]; }
    float StripX() const { return list->UnitListGroup()->localPosition.x; }
    // Half a second of frames: one page move.
    void FinishMove() { scene.Frames(31); }
    void ExpectArrows(bool leftOn, bool rightOn) const {
        EXPECT_EQ(left->interactable, leftOn);
        EXPECT_EQ(right->interactable, rightOn);
    }

    // Holds the canvas the popup is built under; the pointers below refer to nodes in that tree
    // and own nothing.
    MenusScene scene;
    UnitSelectPopup* popup = nullptr;
    UnitListComponent* list = nullptr;
    BookListPageButton* left = nullptr;
    BookListPageButton* right = nullptr;
    engine::UINode* swipe = nullptr;
    std::vector<int> chosen;
};

// Units count from 0 inside and from 1 on the label, so tile 2 reads "3". Ten tiles at five to a
// page make two pages.
TEST_F(UnitSelectTest, TenNumberedUnitsOnTwoPages) {
    ASSERT_EQ(list->UnitListMenus().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Tile(i)->GetUnitIndex(), i);
        EXPECT_EQ(Tile(i)->UnitName(), std::to_string(i + 1));
    }
    EXPECT_EQ(list->MaxListPage(), 2);
    EXPECT_EQ(list->CurrentListPage(), 1);
    ExpectArrows(false, true);
}

TEST_F(UnitSelectTest, ArrowsPageWithinBoundsAndTheStripEndsOnThePage) {
    scene.TapOn(right);
    EXPECT_EQ(list->CurrentListPage(), 2);  // the page changes when the move starts
    FinishMove();
    EXPECT_FLOAT_EQ(StripX(), list->PagePosition(2));
    // The strip's x falls as the page number rises, by 1675 for one page.
    EXPECT_FLOAT_EQ(list->PagePosition(1) - list->PagePosition(2), 1675);
    ExpectArrows(true, false);

    // Past the last page nothing moves.
    scene.TapOn(right);
    // Runs the full move time, so that a move started by mistake would show in the position.
    FinishMove();
    EXPECT_EQ(list->CurrentListPage(), 2);
    EXPECT_FLOAT_EQ(StripX(), list->PagePosition(2));

    scene.TapOn(left);
    FinishMove();
    EXPECT_EQ(list->CurrentListPage(), 1);
    EXPECT_FLOAT_EQ(StripX(), list->PagePosition(1));
    ExpectArrows(false, true);
}

TEST_F(UnitSelectTest, ArrowsClickOnlyWhenAPlayerIsSet) {
    std::vector<std::string> sounds;
    list->ON_PLAY_EFFECT_SOUND = [&](std::string_view name) { sounds.emplace_back(name); };
    // On the last page the right arrow still clicks, without moving.
    scene.TapOn(right);
    // Follows without FinishMove: the first tap has already set page 2, so this one finds no next
    // page.
    scene.TapOn(right);
    EXPECT_EQ(sounds, (std::vector<std::string>{"normal_click", "normal_click"}));
}

TEST_F(UnitSelectTest, SwipesPageLikeTheArrows) {
    const engine::Vec2 centre = MenusScene::CentreOf(swipe);
    // Finger moving right on page 1: nothing.
    scene.Drag(centre - engine::Vec2{200, 0}, centre + engine::Vec2{200, 0});
    EXPECT_EQ(list->CurrentListPage(), 1);
    // Finger moving left: the next page.
    scene.Drag(centre + engine::Vec2{200, 0}, centre - engine::Vec2{200, 0});
    EXPECT_EQ(list->CurrentListPage(), 2);
    FinishMove();
    ExpectArrows(true, false);
    // A swipe starts and ends over the tiles' area, yet must not count as a choice.
    EXPECT_TRUE(chosen.empty());
}

TEST_F(UnitSelectTest, ATapThroughTheSwipeSurfaceChoosesTheTileUnderIt) {
    scene.TapOn(Tile(2));  // labelled 3
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_TRUE(scene.Logged("OnSelectUnit : 2"));

    scene.TapOn(right);
    FinishMove();
    // The index runs on across pages: the last tile on page 2 gives 9, not its place on the page.
    scene.TapOn(Tile(9));
    EXPECT_EQ(chosen, (std::vector<int>{2, 9}));
}

TEST_F(UnitSelectTest, ReopeningReturnsToPageOneAtOnce) {
    scene.TapOn(right);
    FinishMove();
    popup->SetActive(false);
    popup->SetActive(true);
    popup->SetPositionInit();
    EXPECT_EQ(list->CurrentListPage(), 1);
    // Two frames are far fewer than the 31 of a page move, so the strip must have jumped rather
    // than slid.
    scene.Frames(2);
    EXPECT_FLOAT_EQ(StripX(), list->PagePosition(1));
    ExpectArrows(false, true);
}

TEST_F(UnitSelectTest, TilesWearTheBooksColour) {
    popup->SetBookType(BookType::L4);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Tile(i)->BgImageColor(), EbookUtils::GetBookTypeColor(BookType::L4));
}

TEST_F(UnitSelectTest, BackgroundLayerClearsAtOnceAndFadesInAfterTheSlide) {
    auto* cover = static_cast<engine::Image*>(popup->FindChild("bgCoverImage"));
    popup->StartHideMotion();
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_FLOAT_EQ(cover->color.a, 0);

    popup->CompleteShowMotion();
    EXPECT_TRUE(cover->ActiveSelf());
    scene.Frames(20);
    // The fade ends at the 0.2 alpha that the layout gave the cover, not at full opacity.
    EXPECT_NEAR(cover->color.a, 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(cover->color.r, 1);  // the colour itself is kept

    // Leaving mid-fade stops the fade where it is.
    popup->StartHideMotion();
    popup->CompleteShowMotion();
    scene.Frames(3);
    popup->SetActive(false);
    const float stopped = cover->color.a;
    // These frames would have completed a running fade, and the value below 0.2 proves that it had
    // not ended before the popup was switched off.
    scene.Frames(20);
    EXPECT_FLOAT_EQ(cover->color.a, stopped);
    EXPECT_LT(stopped, 0.2f);
}

}  // namespace
