/*
 * Connects the book tiles to the screen's callbacks and keeps the page dots in step with the
 * current page. Initialize collects the tiles first, because the number of dots follows from their
 * count. A tap on a tile then leads either to its units or to a download request, depending on the
 * tile's downloaded flag.
 */
#include "menus/book_list_component.h"

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "menus/book_list_indicator.h"
#include "menus/book_list_menu.h"
#include "model/sound_constants.h"

void BookListComponent::Initialize() {
    InitializeBookList();
    MakeBookListIndicator();
}

void BookListComponent::InitializeBookList() {
    // Tiles are found by type under the strip, and their position there becomes their BookType;
    // adding or reordering tiles changes which book each stands for.
    bookListMenus = ChildrenOfType<BookListMenu>(bookListGroup);
    totalBookList = static_cast<int>(bookListMenus.size());
    for (size_t i = 0; i < bookListMenus.size(); ++i) {
        BookListMenu* menu = bookListMenus[i];
        menu->Initialize(static_cast<BookType>(i));
        menu->ON_SELECT_MENU = [this](BookListMenu* tile) { OnSelectBookListMenu(tile); };
        menu->ON_DELETE_BOOK_DATA = [this](BookListMenu* tile) { OnDeleteBookData(tile); };
    }
}

void BookListComponent::MakeBookListIndicator() {
    indicatorList.clear();
    CountPages(totalBookList);
    if (maxListPage <= 0 || !indicator) return;
    for (int i = 0; i < maxListPage; ++i) {
        // The authored dot serves as page one and as the template, so only pages from the second
        // on need a copy.
        if (i == 0) {
            indicator->Initialize();
            indicator->Activate();
            indicatorList.push_back(indicator);
            continue;
        }
        BookListIndicator* dot = indicator->MakeCopy(indicatorGroup, fmt::format("BookListIndicator{}", i));
        dot->Initialize();
        dot->SetScale({1, 1});
        dot->Deactivate();
        indicatorList.push_back(dot);
    }
}

void BookListComponent::SetBookListIndicator() {
    for (size_t i = 0; i < indicatorList.size(); ++i) {
        // Pages count from 1 and dots from 0: on page 2, indicatorList[1] is lit.
        if (currentListPage == static_cast<int>(i) + 1) {
            indicatorList[i]->Activate();
        } else {
            indicatorList[i]->Deactivate();
        }
    }
}

void BookListComponent::OnCompeleteMoveBookList() {
    SetBookListIndicator();
    CheckButtonState();
}

engine::PointerClickHandler* BookListComponent::TileOf(engine::UINode* hit) const {
    // The hit may be a part inside a tile, so the search climbs to the tile itself.
    return FindInParents<BookListMenu>(hit);
}

void BookListComponent::OnSelectBookListMenu(BookListMenu* menu) {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    const std::string_view book = Name(menu->GetBookType());
    if (menu->GetIsDownloaded()) {
        engine::Logger::Log(fmt::format("Goto Unit Book : {}", book));
        GO_TO_UNIT_SELECT(menu->GetBookType());
    } else {
        engine::Logger::Log(fmt::format("Download Book : {}", book));
        ON_DOWNLOAD_BOOK(menu);
    }
}

void BookListComponent::OnDeleteBookData(BookListMenu* menu) {
    ON_DELETE_BOOK_DATA(menu);
}

void BookListComponent::ShowDeleteButtons() {
    // The first book ships with the app and is never deleted.
    for (size_t i = 1; i < bookListMenus.size(); ++i) {
        if (bookListMenus[i]->GetIsDownloaded()) bookListMenus[i]->ShowDeleteDataButton();
    }
}

void BookListComponent::HideDeleteButtons() {
    // No download check here, so a tile that stopped being downloaded while its button was showing
    // is cleared too.
    for (size_t i = 1; i < bookListMenus.size(); ++i) bookListMenus[i]->HideDeleteDataButton();
}
