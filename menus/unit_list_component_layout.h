// The authored unit strip: ten tiles, five to a page, inside a window that pages by arrows or swipes.
#pragma once

#include "menus/unit_list_component.h"

struct UnitListComponentLayout {
    static UnitListComponent* Build(engine::UINode* parent);
};
