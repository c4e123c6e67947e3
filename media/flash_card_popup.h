// The flash card viewer's screen (its cards arrive with the media work): it is given the unit's
// flash card record and the book's pictures.
#pragma once

#include "app/model/enums.h"
#include "app/model/flash_card_data.h"
#include "app/shell/coming_soon_popup.h"

class EbookSprites;

class FlashCardPopup : public ComingSoonPopup {
public:
    const char* ClassName() const override { return "FlashCardPopup"; }

    BookType currentBookType = BookType::L1;

    void SetData(const FlashCardData& data, EbookSprites* sprites);
    void SetBookType(BookType book) { currentBookType = book; }
    void Initialize() override;
    void Show() override;
    void ShowWithMotion(MotionType motionType) override;

    const FlashCardData& Data() const { return flashCardData; }
    EbookSprites* Sprites() const { return ebookSprites; }

private:
    FlashCardData flashCardData;
    EbookSprites* ebookSprites = nullptr;
};
