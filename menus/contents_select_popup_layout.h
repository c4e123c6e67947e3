// The authored contents selection screen.
#pragma once

#include "menus/contents_select_popup.h"

struct ContentsSelectPopupLayout {
    static ContentsSelectPopup* Build(engine::UINode* parent);
};
