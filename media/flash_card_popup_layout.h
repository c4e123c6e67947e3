// The authored look of the FlashCardPopup screen: three card objects in a row one card width
// apart, a window that shows the centre one, the swipe surface and the two arrows.
#pragma once

#include "media/flash_card_popup.h"

struct FlashCardPopupLayout {
    static constexpr int CARD_COUNT = 3;
    static FlashCardPopup* Build(engine::UINode* parent);

private:
    static FlashCardComponent* BuildCard(engine::UINode* parent, int index);
};
