/*
 * Gives each laid-out entry its kind of contents, then for a chosen book and unit decides which
 * entries show, tints them and fits the row's width to them. Initialize has to come first, because
 * it gathers the entries that the other methods walk. Taps and cover checks go out through the two
 * callbacks.
 */
#include "menus/contents_list_component.h"

#include <algorithm>

#include "engine/core/logger.h"
#include "menus/contents_list_menu.h"
#include "menus/paged_list_component.h"
#include "model/ebook_utils.h"

void ContentsListComponent::Initialize(const std::vector<ContentsListMenuType>& types) {
    contentsListMenuTypeList = types;
    totalContentsListMenu = static_cast<int>(types.size());
    contentsListMenus = ChildrenOfType<ContentsListMenu>(contentsListGroup);
    if (contentsListMenus.size() < types.size()) {
        engine::Logger::Error("ContentsListComponent: the layout holds fewer entries than kinds of contents");
        // With 5 kinds but 4 entries the count drops to 4, so the loop below never indexes past
        // either list.
        totalContentsListMenu = static_cast<int>(contentsListMenus.size());
    }
    for (int i = 0; i < totalContentsListMenu; ++i) {
        ContentsListMenu* menu = contentsListMenus[static_cast<size_t>(i)];
        menu->Initialize(types[static_cast<size_t>(i)]);
        menu->ON_SELECT_CONTENTS = [this](ContentsListMenu* entry) { OnSelectContentsListMenu(entry); };
    }
}

void ContentsListComponent::SetContentsListBookType(BookType book, int unitIndex) {
    bookTypeColor = EbookUtils::GetBookTypeColor(book);
    selectBookType = book;
    selectUnitIndex = unitIndex;
    switch (book) {
        case BookType::L1:
            SetBookOneContentsList();
            break;
        case BookType::L2:
        case BookType::L3:
        case BookType::L4:
            SetLowLevelContentsList();
            break;
    }
    // The entries wear the book's colour.
    for (ContentsListMenu* menu : contentsListMenus) menu->SetBgImageColor(bookTypeColor);
    // Comes after the switch, since the width is counted from the active flags set there.
    FitGroupToShownEntries();
}

void ContentsListComponent::SetBookOneContentsList() {
    // Unit indices start at 0, so index 9 is the tenth unit.
    const bool lastUnit = selectUnitIndex == BOOK_ONE_LAST_UNIT_INDEX;
    for (ContentsListMenu* menu : contentsListMenus) {
        const ContentsListMenuType type = menu->GetMenuType();
        const bool shown =
            !lastUnit || type == ContentsListMenuType::CHANT || type == ContentsListMenuType::STORY;
        // Also switches entries back on when the unit changes from the last one to an earlier one.
        menu->SetActive(shown);
    }
}

void ContentsListComponent::SetLowLevelContentsList() {
    for (ContentsListMenu* menu : contentsListMenus) menu->SetActive(true);
}

void ContentsListComponent::CheckContentsListMenu() {
    for (int i = 0; i < totalContentsListMenu; ++i)
        CHECK_CONTENTS_LIST_MENU(contentsListMenus[static_cast<size_t>(i)]);
}

void ContentsListComponent::FitGroupToShownEntries() {
    if (!contentsListGroup) return;
    const auto shown =
        static_cast<float>(std::count_if(contentsListMenus.begin(), contentsListMenus.end(),
                                         [](ContentsListMenu* menu) { return menu->ActiveSelf(); }));
    // With nothing shown, the formula below would give minus one spacing as the width.
    if (shown == 0) return;
    // Two shown entries take two cells and one gap.
    const float width = shown * contentsListGroup->cellSize.x + (shown - 1) * contentsListGroup->spacing.x;
    contentsListGroup->SetWidth(width);
}
