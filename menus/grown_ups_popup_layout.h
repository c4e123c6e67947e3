// The authored grown-ups' page: one white panel; the books as tabs along its top, the units'
// cells on the left, the hardest words on the right, "Reset progress" at the bottom.
#pragma once

#include "menus/grown_ups_popup.h"

struct GrownUpsPopupLayout {
    static GrownUpsPopup* Build(engine::UINode* parent);
};
