#include "media/flash_card_popup_layout.h"

FlashCardPopup* FlashCardPopupLayout::Build(engine::UINode* parent) {
    return ComingSoonLayout::Build<FlashCardPopup>(parent, "\xF0\x9F\x83\x8F",
                                                   "Flash cards: coming soon");  // card
}
