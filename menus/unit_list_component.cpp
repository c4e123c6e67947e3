/*
 * Fills the paged strip with a book's units and reports which one was chosen. Initialize gathers
 * the tiles from the strip, and the setters for colour, pictures and stars then work on that
 * gathered list, so they have no effect before it. A tap reaches a tile through the base class,
 * comes back through ON_SELECT_UNIT and leaves as GO_TO_SELECCT_CONTENTS.
 */
#include "menus/unit_list_component.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "menus/unit_list_menu.h"
#include "model/ebook_utils.h"
#include "shell/tobalo_progress_manager.h"

void UnitListComponent::Initialize() {
    InitializeUnitList();
    InitializeButtonEvent();
    InitializeSwipeComponent();
    // Comes last because it reads the page numbers that InitializeUnitList sets.
    CheckButtonState();
}

void UnitListComponent::InitializeUnitList() {
    if (unitListGroup) unitListMenus = ChildrenOfType<UnitListMenu>(unitListGroup);
    if (static_cast<int>(unitListMenus.size()) < totalUnit) {
        engine::Logger::Error(fmt::format("UnitListComponent: the layout holds {} unit tiles, {} are needed",
                                          unitListMenus.size(), totalUnit));
    }
    // With too few tiles the error is only logged, and the tiles that exist are still set up.
    const int tiles = std::min(totalUnit, static_cast<int>(unitListMenus.size()));
    for (int i = 0; i < tiles; ++i) {
        UnitListMenu* menu = unitListMenus[static_cast<size_t>(i)];
        menu->Initialize(i);
        // The index counts from 0 and the shown name from 1: the first tile has index 0 and reads
        // "1".
        menu->SetName(std::to_string(i + 1));
        menu->ON_SELECT_UNIT = [this](UnitListMenu* tile) { OnSelectUnit(tile); };
    }
    CountPages(totalUnit);
}

void UnitListComponent::SetBookTypeColor(BookType book) {
    bookTypeColor = EbookUtils::GetBookTypeColor(book);
    const size_t tiles = std::min(static_cast<size_t>(totalUnit), unitListMenus.size());
    for (size_t i = 0; i < tiles; ++i) unitListMenus[i]->SetBgImageColor(bookTypeColor);
}

void UnitListComponent::SetThemeImages(const std::vector<std::string>& pictures) {
    // Goes over every tile, so a shorter list clears the pictures left from the book before.
    for (size_t i = 0; i < unitListMenus.size(); ++i)
        unitListMenus[i]->SetThemeImage(i < pictures.size() ? pictures[i] : std::string());
}

void UnitListComponent::SetUnitStars(BookType book, const TobaloProgressManager& progress) {
    const size_t tiles = std::min(static_cast<size_t>(totalUnit), unitListMenus.size());
    for (size_t i = 0; i < tiles; ++i) {
        const int unit = static_cast<int>(i) + 1;
        const bool played = progress.GetUnitResult(book, unit).has_value();
        // No result and a result of zero stars are different states, so an unplayed unit passes
        // nullopt, not 0.
        unitListMenus[i]->SetStars(played ? std::optional(progress.GetUnitStars(book, unit)) : std::nullopt);
    }
}

// Uses a very short slide instead of placing the strip directly, so the usual completion step
// updates the arrows. On page 1 the strip is already there or on its way.
void UnitListComponent::InitListPosition() {
    if (currentListPage == 1) return;
    MoveToPage(1, kResetSeconds);
}

engine::PointerClickHandler* UnitListComponent::TileOf(engine::UINode* hit) const {
    return FindInParents<UnitListMenu>(hit);
}

void UnitListComponent::OnSelectUnit(UnitListMenu* menu) {
    engine::Logger::Log(fmt::format("OnSelectUnit : {}", menu->GetUnitIndex()));
    // Sends the index from 0, so the tile reading "3" sends 2.
    GO_TO_SELECCT_CONTENTS(menu->GetUnitIndex());
}
