// The authored audio-or-units screen: the book's big cover on the left, the two choices on the right.
#pragma once

#include "menus/audio_select_popup.h"

struct AudioSelectPopupLayout {
    static AudioSelectPopup* Build(engine::UINode* parent);
};
