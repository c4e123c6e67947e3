// The entries of one unit's contents, in display order.
#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

class ContentsListMenu;

class ContentsListComponent : public engine::UINode {
public:
    explicit ContentsListComponent(std::string nodeName = "ContentsListComponent")
        : UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "ContentsListComponent"; }

    engine::Callback<ContentsListMenu*> ON_SELECT_CONTETNS_LIST_MENU;
    engine::Callback<ContentsListMenu*> CHECK_CONTENTS_LIST_MENU;

    void Initialize(const std::vector<ContentsListMenuType>& types);
    void SetContentsListBookType(BookType book, int unitIndex);
    void SetBookOneContentsList();
    void SetLowLevelContentsList();
    void CheckContentsListMenu();
    void OnSelectContentsListMenu(ContentsListMenu* menu) { ON_SELECT_CONTETNS_LIST_MENU(menu); }

    const std::vector<ContentsListMenu*>& ContentsListMenus() const { return contentsListMenus; }
    BookType SelectBookType() const { return selectBookType; }
    int SelectUnitIndex() const { return selectUnitIndex; }

private:
    friend struct ContentsListComponentLayout;

    // The book's last unit of L1 only has its chant and story.
    static constexpr int BOOK_ONE_LAST_UNIT_INDEX = 9;

    // Narrows the centred row to the shown entries so that they stay in the middle.
    void FitGroupToShownEntries();

    engine::GridLayout* contentsListGroup = nullptr;
    std::vector<ContentsListMenuType> contentsListMenuTypeList;
    std::vector<ContentsListMenu*> contentsListMenus;
    int totalContentsListMenu = 0;
    engine::Color bookTypeColor = engine::Color::White();
    BookType selectBookType = BookType::L1;
    int selectUnitIndex = 0;
};
