/*
 * Builds the row of contents entries and sizes it to fit them exactly: five cells and four gaps of
 * 40 units. The component narrows the row later when fewer entries are shown.
 */
#include "menus/contents_list_component_layout.h"

#include "menus/contents_list_menu_layout.h"

namespace {
// Has to cover the kinds passed to ContentsListComponent::Initialize, which logs an error and
// drops the surplus otherwise.
constexpr int kEntries = 5;
constexpr float kSpacing = 40;
}  // namespace

ContentsListComponent* ContentsListComponentLayout::Build(engine::UINode* parent) {
    auto* list = parent->AddChild<ContentsListComponent>("contentsListComponent");
    list->SetSizeDelta({1920, 520});
    list->SetAnchoredPosition({0, -40});
    auto* row = list->AddChild<engine::GridLayout>("contentsListGroup");
    row->cellSize = ContentsListMenuLayout::ENTRY_SIZE;
    row->spacing = {kSpacing, 0};
    row->SetSizeDelta({kEntries * row->cellSize.x + (kEntries - 1) * kSpacing, row->cellSize.y});
    list->contentsListGroup = row;
    for (int i = 0; i < kEntries; ++i) ContentsListMenuLayout::Build(row, i);
    return list;
}
