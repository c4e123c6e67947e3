// The book's units as numbered tiles on a strip paged five at a time by arrows or a swipe.
#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "menus/paged_list_component.h"
#include "model/enums.h"

class TobaloProgressManager;
class UnitListMenu;

class UnitListComponent : public PagedListComponent {
public:
    static constexpr float PAGE_WIDTH = 1675;

    explicit UnitListComponent(std::string nodeName = "UnitListComponent")
        : PagedListComponent(std::move(nodeName), PAGE_WIDTH, 5) {}
    const char* ClassName() const override { return "UnitListComponent"; }

    engine::Callback<int> GO_TO_SELECCT_CONTENTS;

    void Initialize();
    void InitializeUnitList();
    // Back to page 1 at once, with the arrows updated.
    void InitListPosition();
    void SetBookTypeColor(BookType book);
    // Tile i shows pictures[i] (none past the list's end).
    void SetThemeImages(const std::vector<std::string>& pictures);
    // Each tile shows its unit's stars in `book`.
    void SetUnitStars(BookType book, const TobaloProgressManager& progress);
    void OnSelectUnit(UnitListMenu* menu);

    const std::vector<UnitListMenu*>& UnitListMenus() const { return unitListMenus; }
    engine::UINode* UnitListGroup() const { return unitListGroup; }

protected:
    engine::UINode* Strip() const override { return unitListGroup; }
    engine::PointerClickHandler* TileOf(engine::UINode* hit) const override;

private:
    friend struct UnitListComponentLayout;

    static constexpr float kResetSeconds = 0.01f;

    engine::UINode* unitListGroup = nullptr;
    int totalUnit = 10;
    std::vector<UnitListMenu*> unitListMenus;
    engine::Color bookTypeColor = engine::Color::White();
};
