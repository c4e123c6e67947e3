#include "menus/unit_list_component_layout.h"

#include "engine/ui/canvas.h"
#include "menus/book_list_page_button_layout.h"
#include "menus/unit_list_menu_layout.h"
#include "model/ebook_constants.h"
#include "shell/ebook_swipe_component.h"

namespace {
constexpr int kTilesPerPage = 5;
constexpr float kPitch = UnitListComponent::PAGE_WIDTH / kTilesPerPage;
constexpr engine::Vec2 kWindowSize{UnitListComponent::PAGE_WIDTH, 420};
// The page arrows stand clear of the window (the tiles and their shadows), and the strip with its
// arrows is drawn a little smaller so that all of it stays on the narrowest canvas (1920 wide).
constexpr float kArrowSize = 140;
constexpr float kArrowGap = 20;
constexpr float kScreenMargin = 16;
constexpr float kArrowX = kWindowSize.x / 2 + kArrowGap + kArrowSize / 2;
constexpr float kFitScale = 1920.0f / 2 / (kArrowX + kArrowSize / 2 + kScreenMargin);
}  // namespace

UnitListComponent* UnitListComponentLayout::Build(engine::UINode* parent) {
    auto* list = parent->AddChild<UnitListComponent>("unitListComponent");
    list->SetSizeDelta({1920, 520});
    list->SetAnchoredPosition({0, -40});
    list->localScale = {kFitScale, kFitScale};
    list->graphicRaycaster = FindInParents<engine::Canvas>(parent);
    // Page 1's five tiles sit centred in the window.
    list->initBookListPosX = static_cast<int>(-kPitch * (kTilesPerPage - 1) / 2);

    auto* window = list->AddChild<engine::UINode>("unitListWindow");
    window->SetSizeDelta(kWindowSize);
    window->clipChildren = true;
    auto* strip = window->AddChild<engine::UINode>("unitListGroup");
    strip->SetSizeDelta({kPitch, kWindowSize.y});
    strip->SetAnchoredPosition({static_cast<float>(list->initBookListPosX), 0});
    list->unitListGroup = strip;
    for (int i = 0; i < EbookConstants::EBOOK_MAX_UNIT; ++i) {
        UnitListMenuLayout::Build(strip, i, {static_cast<float>(i) * kPitch, 0});
    }

    // Over the tiles: it takes their presses and hands taps on to them.
    auto* swipe = list->AddChild<EbookSwipeComponent>("swipeComponent");
    swipe->SetSizeDelta(kWindowSize);
    list->swipeComponent = swipe;

    list->leftButton = BookListPageButtonLayout::Build(list, "leftButton", "arrow_left", {-kArrowX, 0});
    list->rightButton = BookListPageButtonLayout::Build(list, "rightButton", "arrow_right", {kArrowX, 0});
    return list;
}
