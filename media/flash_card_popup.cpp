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
