/*
 * Tests the contents selection screen as the layout builds it: which entries each unit shows,
 * where they sit, their covers, taps and colours. The fixture builds the popup in a test scene,
 * hooks up both callbacks and records what they receive. Tests then pick a book and unit and
 * compare the entries with those records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/contents_list_component.h"
#include "menus/contents_list_menu.h"
#include "menus/contents_select_popup.h"
#include "menus/contents_select_popup_layout.h"
#include "menus/menus_test_scene.h"
#include "model/ebook_utils.h"

namespace {

using menus_testing::MenusScene;

struct ContentsSelectTest : ::testing::Test {
    void SetUp() override {
        popup = ContentsSelectPopupLayout::Build(scene.canvas.get());
        popup->OPEN_CONTENTS = [this](ContentsListMenu* entry) { opened.push_back(entry); };
        // Stands in for the controller: videos other than the story are missing.
        popup->CHECK_CONTENTS_LIST_MENU = [this](ContentsListMenu* entry) {
            checked.push_back(entry->GetMenuType());
            const auto type = entry->GetMenuType();
            // Only sound and chant get a cover, so flash card, story and word game count as
            // stored.
            entry->SetCoverImage(type == ContentsListMenuType::SOUND || type == ContentsListMenuType::CHANT);
        };
        popup->Initialize();
        // The component gathers its entries in its own Initialize, so the list is copied only
        // after the popup's has run.
        entries = popup->GetContentsListComponent()->ContentsListMenus();
    }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (ContentsListMenu* entry : entries) {
            // An entry under a hidden parent does not count as shown either.
            if (entry->ActiveInHierarchy()) names.push_back(entry->ContentNameText()->text);
        }
        return names;
    }

    MenusScene scene;
    ContentsSelectPopup* popup = nullptr;
    std::vector<ContentsListMenu*> entries;
    std::vector<ContentsListMenu*> opened;
    std::vector<ContentsListMenuType> checked;
};

const std::vector<std::string> kAllFive{"Flash Card", "Sound", "Chant", "Story", "Word Game"};

TEST_F(ContentsSelectTest, EntriesTakeTheirKindsInOrder) {
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0]->GetMenuType(), ContentsListMenuType::FLASH_CARD);
    EXPECT_EQ(entries[4]->GetMenuType(), ContentsListMenuType::WORD_GAME);
    // No unit has been chosen yet, so all five names show straight after Initialize.
    EXPECT_EQ(ShownNames(), kAllFive);
    EXPECT_TRUE(scene.Logged("Initialize ContentsSelectPopup~~~"));
}

struct UnitCase {
    BookType book;
    int unitIndex;
    std::vector<std::string> shown;
};

TEST_F(ContentsSelectTest, TheLastUnitOfTheFirstBookHasOnlyChantAndStory) {
    // Index 8 is the unit just before the short one, and L4 at index 9 shows that the rule belongs
    // to L1 alone. The order matters too: L2 follows the short unit on the same popup, so hidden
    // entries have to come back.
    const std::vector<UnitCase> cases{
        {BookType::L1, 0, kAllFive}, {BookType::L1, 8, kAllFive}, {BookType::L1, 9, {"Chant", "Story"}},
        {BookType::L2, 0, kAllFive},  // after L1 unit 10, all five come back
        {BookType::L4, 9, kAllFive},
    };
    for (const UnitCase& c : cases) {
        // The record grows with each check, so it is emptied to count this case alone.
        checked.clear();
        popup->SetContentsListBookType(c.book, c.unitIndex);
        EXPECT_EQ(ShownNames(), c.shown) << Name(c.book) << " unit " << c.unitIndex;
        // Every entry's cover is re-evaluated, hidden ones included, in order.
        EXPECT_EQ(checked.size(), 5u);
        EXPECT_EQ(checked.front(), ContentsListMenuType::FLASH_CARD);
    }
    EXPECT_TRUE(scene.Logged("SetContentsListBookType : L4, unit 9"));
}

TEST_F(ContentsSelectTest, ShownEntriesStayCentredOnTheScreen) {
    popup->SetContentsListBookType(BookType::L1, 9);
    // A frame runs before the positions are read, so that the narrowed row can be laid out.
    scene.Frames(1);
    const float chant = MenusScene::CentreOf(entries[2]).x;
    const float story = MenusScene::CentreOf(entries[3]).x;
    // Entries 2 and 3 are the two left showing; their midpoint has to fall on the screen's centre,
    // x 960, within one unit.
    EXPECT_NEAR((chant + story) / 2, 960, 1);
}

TEST_F(ContentsSelectTest, CoversShowWhatIsStillMissing) {
    popup->SetContentsListBookType(BookType::L2, 0);
    ContentsListMenu* sound = entries[1];
    EXPECT_TRUE(sound->GetIsOnCover());
    EXPECT_TRUE(sound->CoverImage()->ActiveSelf());
    EXPECT_FLOAT_EQ(sound->CoverImage()->fillAmount, 1);
    sound->FillCoverImage(0.25f);
    EXPECT_FLOAT_EQ(sound->CoverImage()->fillAmount, 0.75f);
    // Flash card, story and word game, the kinds the fixture leaves uncovered.
    for (int stored : {0, 3, 4}) {
        EXPECT_FALSE(entries[static_cast<size_t>(stored)]->GetIsOnCover());
        EXPECT_FALSE(entries[static_cast<size_t>(stored)]->CoverImage()->ActiveSelf());
    }
}

TEST_F(ContentsSelectTest, TappingAnEntryHandsItOnCoveredOrNot) {
    popup->SetContentsListBookType(BookType::L3, 4);
    scene.TapOn(entries[2]);  // covered chant
    scene.TapOn(entries[0]);
    // Comparing the whole list checks the order of the taps and that no other entry was opened.
    EXPECT_EQ(opened, (std::vector<ContentsListMenu*>{entries[2], entries[0]}));
}

TEST_F(ContentsSelectTest, EntriesWearTheBooksColour) {
    popup->SetContentsListBookType(BookType::L2, 3);
    // The image is private to the entry, so it is looked up by the name the layout gave it.
    auto* badge = static_cast<engine::Image*>(entries[1]->FindChild("bgImage"));
    EXPECT_EQ(badge->color, EbookUtils::GetBookTypeColor(BookType::L2));
}

}  // namespace
