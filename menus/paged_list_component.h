// A horizontally paged strip of tiles with two page arrows and a swipe surface over it. The book
// list and the unit list page by the same rules; they differ in the strip, the page width and the
// tiles per page.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/tween.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

namespace engine {
class Canvas;
}
class BookListPageButton;
class EbookSwipeComponent;

class PagedListComponent : public engine::UINode {
public:
    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;

    void InitializeButtonEvent();
    void InitializeSwipeComponent();

    void OnClickLeftButton();
    void OnClickRightButton();
    void OnSwipeBookList(EbookSwipeType swipeType);
    // The swipe surface lies over the tiles, so a press that was no swipe goes on to the tile under it.
    void OnNoneSwipeBookList(const engine::PointerEvent& event);
    void OnPreviousBookList();
    void OnNextBookList();
    virtual void OnCompeleteMoveBookList();
    void CheckButtonState();
    void PlayEffectSound(std::string_view name);

    int CurrentListPage() const { return currentListPage; }
    int MaxListPage() const { return maxListPage; }
    // The strip's local x on page `page` (from 1).
    float PagePosition(int page) const;

protected:
    PagedListComponent(std::string nodeName, float pageWidth, int tilesPerPage);

    // The node that moves when paging.
    virtual engine::UINode* Strip() const = 0;
    // The tile a hit belongs to, or null.
    virtual engine::PointerClickHandler* TileOf(engine::UINode* hit) const = 0;

    // Pages counted up from `tiles` tiles at `listPageUnit` a page.
    void CountPages(int tiles);
    void MoveToPage(int page, float seconds);

    engine::Canvas* graphicRaycaster = nullptr;
    EbookSwipeComponent* swipeComponent = nullptr;
    BookListPageButton* leftButton = nullptr;
    BookListPageButton* rightButton = nullptr;
    int listPageUnit;
    int currentListPage = 1;
    int maxListPage = 1;
    int initBookListPosX = 0;
    std::vector<engine::UINode*> raycastResultList;

private:
    static constexpr float kPageMoveSeconds = 0.5f;

    const float pageWidth;
    engine::Tween moveTween;
};

// The first node from `hit` up its parents that is a T, or null.
template <class T>
T* FindInParents(engine::Node* hit) {
    for (engine::Node* node = hit; node; node = node->Parent()) {
        if (auto* found = dynamic_cast<T*>(node)) return found;
    }
    return nullptr;
}

// The direct children of `parent` that are T, in layout order.
template <class T>
std::vector<T*> ChildrenOfType(const engine::Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (const auto& child : parent->Children()) {
        if (auto* item = dynamic_cast<T*>(child.get())) found.push_back(item);
    }
    return found;
}
