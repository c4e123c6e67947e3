// The authored unit selection screen.
#pragma once

#include "menus/unit_select_popup.h"

struct UnitSelectPopupLayout {
    static UnitSelectPopup* Build(engine::UINode* parent);
};
