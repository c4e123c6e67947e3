/*
 * Assembles the book strip under a given parent and hands its nodes to the component: swipe
 * surface, tiles, dots and page arrows. Creation order matters, since later children lie over
 * earlier ones. Nothing is initialized here; the component's Initialize does that once the tree
 * stands.
 */
#include "menus/book_list_component_layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "menus/book_list_indicator_layout.h"
#include "menus/book_list_menu_layout.h"
#include "menus/book_list_page_button_layout.h"
#include "shell/ebook_swipe_component.h"

namespace {
constexpr engine::Vec2 kListSize{BookListComponent::PAGE_WIDTH, 640};
constexpr int kBooks = 4;
}  // namespace

BookListComponent* BookListComponentLayout::Build(engine::UINode* parent) {
    auto* list = parent->AddChild<BookListComponent>("bookListComponent");
    list->SetSizeDelta(kListSize);
    list->SetAnchoredPosition({0, -40});
    list->graphicRaycaster = FindInParents<engine::Canvas>(parent);

    // The book list does not page, so the swipe surface lies behind the tiles and takes no taps
    // from them.
    auto* swipe = list->AddChild<EbookSwipeComponent>("swipeComponent");
    // Anchors at opposite corners with no extra size make the surface cover the whole list.
    swipe->SetAnchors({0, 0}, {1, 1});
    swipe->SetSizeDelta({0, 0});
    list->swipeComponent = swipe;

    auto* strip = list->AddChild<engine::UINode>("bookListGroup");
    strip->SetSizeDelta({kListSize.x, BookListMenuLayout::TILE_SIZE.y});
    // Starts the strip at the component's own initial x, the position its paging counts from.
    strip->SetAnchoredPosition({static_cast<float>(list->initBookListPosX), 40});
    list->bookListGroup = strip;
    const float pitch = kListSize.x / kBooks;
    for (int i = 0; i < kBooks; ++i) {
        // Centres the row on the strip: the pitch is 1518 / 4 = 379.5, so the tiles sit at x
        // -569.25, -189.75, 189.75 and 569.25, with 39.5 between tiles 340 wide.
        BookListMenuLayout::Build(strip, static_cast<BookType>(i),
                                  {(static_cast<float>(i) - 1.5f) * pitch, 0});
    }

    auto* dots = list->AddChild<engine::GridLayout>("indicatorGroup");
    dots->cellSize = {BookListIndicatorLayout::DOT_SIZE, BookListIndicatorLayout::DOT_SIZE};
    dots->spacing = {24, 0};
    dots->SetSizeDelta({BookListIndicatorLayout::DOT_SIZE, BookListIndicatorLayout::DOT_SIZE});
    dots->SetAnchoredPosition({0, -kListSize.y / 2 + 16});
    list->indicatorGroup = dots;
    // Built inside the grid, where the copies for further pages are added too.
    list->indicator = BookListIndicatorLayout::Build(dots);

    // One page: the arrows would lead nowhere.
    list->leftButton =
        BookListPageButtonLayout::Build(list, "leftButton", "arrow_left", {-kListSize.x / 2 - 90, 40});
    list->rightButton =
        BookListPageButtonLayout::Build(list, "rightButton", "arrow_right", {kListSize.x / 2 + 90, 40});
    list->leftButton->SetActive(false);
    list->rightButton->SetActive(false);
    return list;
}
