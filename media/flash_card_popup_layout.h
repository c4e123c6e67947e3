// The authored stand-in look of the FlashCardPopup screen.
#pragma once

#include "media/flash_card_popup.h"

struct FlashCardPopupLayout {
    static FlashCardPopup* Build(engine::UINode* parent);
};
