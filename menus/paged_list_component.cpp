/*
 * Turns arrow taps and swipes into moves of the strip that the derived list names, and passes
 * plain taps on to the tile beneath the swipe surface. The derived list calls CountPages and the
 * two Initialize methods before use. Every page change ends in MoveToPage, which sets
 * currentListPage at once and slides the strip after it; the arrows are refreshed only when the
 * slide completes.
 */
#include "menus/paged_list_component.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "menus/book_list_page_button.h"
#include "model/ebook_constants.h"
#include "model/sound_constants.h"
#include "shell/ebook_swipe_component.h"

PagedListComponent::PagedListComponent(std::string nodeName, float pageWidth_, int tilesPerPage)
    : UINode(std::move(nodeName)), listPageUnit(tilesPerPage), pageWidth(pageWidth_) {}

// Rounds up so that a part-filled last page counts: at 5 a page, 10 tiles give 2 pages and 11 give
// 3. The division is done in floats because whole numbers would drop that last page. It also sets
// the page back to 1 without moving the strip.
void PagedListComponent::CountPages(int tiles) {
    currentListPage = 1;
    maxListPage = static_cast<int>(std::ceil(static_cast<float>(tiles) / static_cast<float>(listPageUnit)));
}

// Later pages lie further left. In the unit list, page 1 is at -670 and page 2 at -670 - 1675 =
// -2345.
float PagedListComponent::PagePosition(int page) const {
    return static_cast<float>(initBookListPosX) - static_cast<float>(page - 1) * pageWidth;
}

void PagedListComponent::InitializeButtonEvent() {
    if (leftButton) leftButton->ON_POINTER_CLICK = [this] { OnClickLeftButton(); };
    if (rightButton) rightButton->ON_POINTER_CLICK = [this] { OnClickRightButton(); };
}

void PagedListComponent::InitializeSwipeComponent() {
    raycastResultList.clear();
    if (!swipeComponent) return;
    swipeComponent->Initialize(EbookConstants::EBOOK_SWIPE_DISTANCE);
    swipeComponent->ON_SWIPE_ACTION = [this](EbookSwipeType swipeType) { OnSwipeBookList(swipeType); };
    swipeComponent->ON_NONE_SWIPE_ACTION = [this](const engine::PointerEvent& event) {
        OnNoneSwipeBookList(event);
    };
}

// At the first page nothing moves, but the click is still heard; the right arrow does the same at
// the last page.
void PagedListComponent::OnClickLeftButton() {
    if (currentListPage != 1) OnPreviousBookList();
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
}

void PagedListComponent::OnClickRightButton() {
    if (currentListPage != maxListPage) OnNextBookList();
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
}

// RIGHT goes forward and LEFT goes back, stopping at the ends as the arrows do, but without a
// sound.
void PagedListComponent::OnSwipeBookList(EbookSwipeType swipeType) {
    if (swipeType == EbookSwipeType::RIGHT && currentListPage != maxListPage) OnNextBookList();
    if (swipeType == EbookSwipeType::LEFT && currentListPage != 1) OnPreviousBookList();
}

void PagedListComponent::OnNoneSwipeBookList(const engine::PointerEvent& event) {
    // A list built before it was placed on a canvas finds its canvas now.
    if (!graphicRaycaster) graphicRaycaster = FindInParents<engine::Canvas>(this);
    if (graphicRaycaster) graphicRaycaster->Raycast(event.position, raycastResultList);
    // The canvas lists its hits bottom first; the tap belongs to the frontmost tile.
    for (auto hit = raycastResultList.rbegin(); hit != raycastResultList.rend(); ++hit) {
        // A hit may be a picture or text inside a tile, so TileOf finds the tile it belongs to.
        // Hits that belong to no tile are passed over.
        if (auto* tile = TileOf(*hit)) {
            tile->OnPointerClick(event);
            break;
        }
    }
    // Empties the shared list so that no node pointers are kept between taps.
    raycastResultList.clear();
}

// Clamped here as well as in the click and swipe handlers, since this can be called directly.
void PagedListComponent::OnPreviousBookList() {
    MoveToPage(std::max(currentListPage - 1, 1), kPageMoveSeconds);
}

void PagedListComponent::OnNextBookList() {
    MoveToPage(std::min(currentListPage + 1, maxListPage), kPageMoveSeconds);
}

void PagedListComponent::MoveToPage(int page, float seconds) {
    // Changes before the strip moves, so a second tap during the slide counts from the new page:
    // two quick taps on the right arrow of a three-page list end on page 3.
    currentListPage = page;
    engine::UINode* strip = Strip();
    if (!strip) return;
    // A new move takes over from where the strip is; the old one would only pull against it.
    moveTween.Kill();
    moveTween = engine::Tweens::MoveLocalX(strip, PagePosition(page), seconds).OnComplete([this] {
        OnCompeleteMoveBookList();
    });
}

// Virtual, so a derived list can add to it; an override has to call this one or CheckButtonState
// to keep the arrows right.
void PagedListComponent::OnCompeleteMoveBookList() {
    CheckButtonState();
}

// With two pages, page 1 turns the left arrow off and the right one on, and page 2 the reverse. If
// either arrow is missing, the other is left as it is.
void PagedListComponent::CheckButtonState() {
    if (!leftButton || !rightButton) return;
    if (currentListPage == 1) {
        leftButton->SetButtonInteractable(false);
        rightButton->SetButtonInteractable(true);
    } else {
        leftButton->SetButtonInteractable(true);
        rightButton->SetButtonInteractable(currentListPage != maxListPage);
    }
}

void PagedListComponent::PlayEffectSound(std::string_view name) {
    ON_PLAY_EFFECT_SOUND(name);
}
