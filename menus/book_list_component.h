// The strip of book tiles with its page dots. On the book list the page arrows and the swipe
// surface stay unconnected: the four books fit on one page.
#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "menus/paged_list_component.h"
#include "model/enums.h"

// Adds books to the paged list: tiles sit in a strip that the base class reaches through Strip and
// TileOf, and a finished page move comes back through OnCompeleteMoveBookList to refresh dots and
// arrows. The layout fills the node pointers, which has to happen before Initialize reads them.
class BookListMenu;
class BookListIndicator;

class BookListComponent : public PagedListComponent {
public:
    // Also the width the layout divides among the tiles.
    static constexpr float PAGE_WIDTH = 1518;

    explicit BookListComponent(std::string nodeName = "BookListComponent")
        : PagedListComponent(std::move(nodeName), PAGE_WIDTH, 4) {}
    const char* ClassName() const override { return "BookListComponent"; }

    engine::Callback<BookListMenu*> ON_DOWNLOAD_BOOK;
    engine::Callback<BookType> GO_TO_UNIT_SELECT;
    engine::Callback<BookListMenu*> ON_DELETE_BOOK_DATA;

    void Initialize();
    void InitializeBookList();
    void MakeBookListIndicator();
    void SetBookListIndicator();
    void OnCompeleteMoveBookList() override;
    void OnSelectBookListMenu(BookListMenu* menu);
    void OnDeleteBookData(BookListMenu* menu);
    void ShowDeleteButtons();
    void HideDeleteButtons();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    const std::vector<BookListMenu*>& BookListMenus() const { return bookListMenus; }
    const std::vector<BookListIndicator*>& IndicatorList() const { return indicatorList; }

protected:
    engine::UINode* Strip() const override { return bookListGroup; }
    engine::PointerClickHandler* TileOf(engine::UINode* hit) const override;

private:
    friend struct BookListComponentLayout;

    engine::UINode* bookListGroup = nullptr;
    engine::UINode* indicatorGroup = nullptr;
    // Template and first entry of indicatorList; when null, no dots are made.
    BookListIndicator* indicator = nullptr;
    // Replaced by the number of tiles found in InitializeBookList.
    int totalBookList = 4;
    // Indexed by BookType value.
    std::vector<BookListMenu*> bookListMenus;
    std::vector<BookListIndicator*> indicatorList;
};
