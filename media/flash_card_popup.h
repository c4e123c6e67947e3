// The flash card viewer: a unit's word cards one at a time. A tap turns the centre card over
// (the word side speaks the word), a swipe or the arrows slide the row of card objects by one
// card width; a card that leaves one end of the row is put back at the other end at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"
#include "media/flash_card_component.h"
#include "model/enums.h"
#include "model/flash_card_data.h"
#include "shell/ebook_swipe_component.h"
#include "shell/ui_popup.h"

class EbookSprites;

class FlashCardPopup : public UIPopup {
public:
    const char* ClassName() const override { return "FlashCardPopup"; }

    BookType currentBookType = BookType::L1;

    void SetData(const FlashCardData& data, EbookSprites* sprites);
    void SetBookType(BookType book) { currentBookType = book; }
    void Initialize() override;
    void Show() override;
    void ShowWithMotion(MotionType motionType) override;

    void NextCard();
    void PreviousCard();
    void OnSwipeCardList(EbookSwipeType type);
    void OnSelectCard(const engine::PointerEvent& event);
    void OnClickPrevButton();
    void OnClickNextButton();
    void OnPlayWordSound(int wordIndex);
    void PlayEffectSound(std::string_view name);

    const FlashCardData& Data() const { return cardData; }
    int CurrentCardIndex() const { return currentCardIndex; }
    bool IsMovingCardList() const { return isMovingCardList; }
    const std::vector<FlashCardComponent*>& FlashCards() const { return flashCards; }
    FlashCardComponent* CurrentFlashCard() const { return currentFlashCard; }
    int CardWidth() const { return cardWidth; }

protected:
    void OnDisable() override;

private:
    friend struct FlashCardPopupLayout;

    void InitializeButtonEvent();
    void InitializeCardList();
    void CheckButtonVisible();
    void CheckMovingCardList();
    // Makes `card` the centre card showing the current word.
    void ShowCurrentWord(FlashCardComponent* card);
    // One step of a slide: every card moves by `step` card widths; one that would pass `limit`
    // is put back at the other end at once.
    void SlideCards(int step);

    engine::Button* prevButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::UINode* cardListGroup = nullptr;
    EbookSwipeComponent* swipeComponent = nullptr;
    std::vector<FlashCardComponent*> flashCards;
    FlashCardComponent* currentFlashCard = nullptr;
    int cardWidth = 1195;
    int currentCardIndex = 0;
    int maxCardIndex = 0;
    float currentPosX = 0;
    float targetPosX = 0;
    float nextMaxPosX = 0;
    float prevMaxPosX = 0;
    bool isMovingCardList = false;
    int countMovedCard = 0;
    FlashCardData cardData;
    std::vector<std::string> cardWords;
    std::vector<std::shared_ptr<engine::Texture>> cardWordSprites;
    int longestWordLength = 0;
};
