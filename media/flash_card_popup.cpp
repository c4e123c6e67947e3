#include "media/flash_card_popup.h"

void FlashCardPopup::SetData(const FlashCardData& data, EbookSprites* sprites) {
    flashCardData = data;
    ebookSprites = sprites;
}

void FlashCardPopup::Initialize() {
    SetDetail(ReadyCount(flashCardData.data.size(), "card"));
}

void FlashCardPopup::Show() {
    UIPopup::Show();
    Initialize();
}

void FlashCardPopup::ShowWithMotion(MotionType motionType) {
    UIPopup::ShowWithMotion(motionType);
    Initialize();
}

FlashCardPopup* FlashCardPopupLayout::Build(engine::UINode* parent) {
    return ComingSoonLayout::Build<FlashCardPopup>(parent, "\xF0\x9F\x83\x8F",
                                                   "Flash cards: coming soon");  // card
}
