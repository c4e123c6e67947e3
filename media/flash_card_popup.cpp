/*
 * Runs the flash card viewer over a small row of reused card objects. SetData stores the words and
 * pictures and must come before Show or ShowWithMotion, whose Initialize lays out the cards and
 * connects buttons, swipes and card callbacks. NextCard and PreviousCard change currentCardIndex
 * and let SlideCards move the row; input for a further slide is ignored until every card has
 * reported its end of move. OnDisable empties the words and the card list, so SetData is needed
 * again before the next showing.
 */
#include "media/flash_card_popup.h"

#include <algorithm>

#include "engine/core/logger.h"
#include "model/ebook_constants.h"
#include "model/sound_constants.h"
#include "shell/ebook_sprites.h"
#include "shell/tobalo_sound_manager.h"

namespace {
// Characters, not bytes: a word may hold letters beyond ASCII.
int CharacterCount(std::string_view word) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "café" has 5 bytes and
    // gives 4.
    return static_cast<int>(
        std::count_if(word.begin(), word.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

void FlashCardPopup::SetData(const FlashCardData& data, EbookSprites* sprites) {
    cardData = data;
    const size_t n = cardData.data.size();
    cardWords.assign(n, std::string());
    cardWordSprites.assign(n, nullptr);
    longestWordLength = 0;
    for (size_t i = 0; i < n; ++i) {
        const FlashCardWordData& entry = cardData.data[i];
        cardWords[i] = entry.word;
        // A missing picture is logged and stays null; the card then shows no image but keeps its
        // word.
        cardWordSprites[i] = sprites ? sprites->GetSprite(entry.image) : nullptr;
        if (!cardWordSprites[i]) engine::Logger::Log("wordSprite is NULL : " + entry.image);
        longestWordLength = std::max(longestWordLength, CharacterCount(entry.word));
    }
}

void FlashCardPopup::Show() {
    UIPopup::Show();
    Initialize();
}

void FlashCardPopup::ShowWithMotion(MotionType motionType) {
    UIPopup::ShowWithMotion(motionType);
    Initialize();
}

void FlashCardPopup::Initialize() {
    // The pointers are borrowed from cardListGroup's children and gathered again after OnDisable
    // has cleared them. Their order among the children is their order in the row.
    if (flashCards.empty()) {
        for (const auto& child : cardListGroup->Children()) {
            if (auto* card = dynamic_cast<FlashCardComponent*>(child.get())) flashCards.push_back(card);
        }
    }
    currentCardIndex = 0;
    countMovedCard = 0;
    isMovingCardList = false;
    // -1 when there are no words, which ShowCurrentWord and NextCard both allow for.
    maxCardIndex = static_cast<int>(cardWords.size()) - 1;
    InitializeButtonEvent();
    InitializeCardList();
    swipeComponent->Initialize(EbookConstants::EBOOK_SWIPE_DISTANCE);
    swipeComponent->ON_SWIPE_ACTION = [this](EbookSwipeType type) { OnSwipeCardList(type); };
    swipeComponent->ON_NONE_SWIPE_ACTION = [this](const engine::PointerEvent& event) { OnSelectCard(event); };
    CheckButtonVisible();
}

void FlashCardPopup::InitializeButtonEvent() {
    prevButton->RemoveAllListeners();
    prevButton->AddListener([this] { OnClickPrevButton(); });
    nextButton->RemoveAllListeners();
    nextButton->AddListener([this] { OnClickNextButton(); });
}

void FlashCardPopup::InitializeCardList() {
    for (size_t i = 0; i < flashCards.size(); ++i) {
        FlashCardComponent* card = flashCards[i];
        card->Initialize(static_cast<int>(i));
        // The row starts at the centre and runs to the right: 0, 1195, 2390 and so on.
        card->ForcedMove({static_cast<float>(i) * static_cast<float>(cardWidth), 0});
        card->SetTextFontOption(longestWordLength, currentBookType);
        // No word yet: -1 keeps the listen button silent until ShowCurrentWord gives the card one.
        card->SetCardDataIndex(-1);
        card->ON_END_MOVE = [this] { CheckMovingCardList(); };
        card->ON_PLAY_WORD_SOUND = [this](int wordIndex) { OnPlayWordSound(wordIndex); };
    }
    // Placing the cards counted them as moved; no slide is under way.
    countMovedCard = 0;
    isMovingCardList = false;
    if (!flashCards.empty()) ShowCurrentWord(flashCards[0]);
    // A card may rest one width to either side of the centre; a target beyond that sends it to the
    // other end.
    nextMaxPosX = -static_cast<float>(cardWidth);
    prevMaxPosX = static_cast<float>(cardWidth);
}

void FlashCardPopup::ShowCurrentWord(FlashCardComponent* card) {
    // Set before the range check, so there is a centre card to turn even when the set has no
    // words.
    currentFlashCard = card;
    if (currentCardIndex < 0 || currentCardIndex > maxCardIndex) return;
    const auto i = static_cast<size_t>(currentCardIndex);
    card->SetCardText(cardWords[i]);
    card->SetCardImage(cardWordSprites[i]);
    card->SetCardDataIndex(currentCardIndex);
}

void FlashCardPopup::NextCard() {
    if (isMovingCardList) return;
    if (++currentCardIndex > maxCardIndex) {
        // Stays on the last card, or on 0 for an empty set, where maxCardIndex is -1.
        currentCardIndex = std::max(maxCardIndex, 0);
        return;
    }
    // The index has already changed here, because SlideCards fills the incoming card with the word
    // it points to.
    SlideCards(-1);
    CheckButtonVisible();
}

void FlashCardPopup::PreviousCard() {
    if (isMovingCardList) return;
    if (--currentCardIndex < 0) {
        currentCardIndex = 0;
        return;
    }
    SlideCards(+1);
    CheckButtonVisible();
}

void FlashCardPopup::SlideCards(int step) {
    if (flashCards.empty()) return;
    // Both are set before the loop, since ForcedMove reports its end of move immediately and must
    // count towards this slide.
    countMovedCard = 0;
    isMovingCardList = true;
    const auto width = static_cast<float>(cardWidth);
    const float wrap = width * static_cast<float>(flashCards.size() - 1);
    for (FlashCardComponent* card : flashCards) {
        currentPosX = card->GetPrevTargetX();
        targetPosX = currentPosX + width * static_cast<float>(step);
        // With 3 cards at -1195, 0 and 1195 and step -1, the first would reach -2390, past -1195,
        // so it jumps to -1195 + 2 * 1195 = 1195. The others slide to -1195 and 0, and the row is
        // evenly spaced again.
        const bool leaves = step < 0 ? targetPosX < nextMaxPosX : targetPosX > prevMaxPosX;
        if (leaves) {
            card->ForcedMove({step < 0 ? currentPosX + wrap : currentPosX - wrap, 0});
            continue;
        }
        // The exact comparison holds because targets are whole multiples of the card width, taken
        // from earlier targets and not from tweened positions. The word is set before the card
        // slides in.
        if (targetPosX == 0) ShowCurrentWord(card);
        card->Move(targetPosX);
    }
}

void FlashCardPopup::CheckMovingCardList() {
    // Cards that jump and cards that slide count alike, one each, so the slide ends with the
    // slowest of them.
    if (++countMovedCard == static_cast<int>(flashCards.size())) isMovingCardList = false;
}

void FlashCardPopup::CheckButtonVisible() {
    if (currentCardIndex == 0) {
        prevButton->interactable = false;
        nextButton->interactable = true;
        return;
    }
    prevButton->interactable = true;
    nextButton->interactable = currentCardIndex != maxCardIndex;
}

void FlashCardPopup::OnSelectCard(const engine::PointerEvent&) {
    PlayEffectSound(SoundConstants::CARD_CLCIK);
    if (!currentFlashCard) return;
    // The flag changes when a turn has finished, so a tap during a turn starts it again towards
    // the same side.
    if (currentFlashCard->GetIsShowText()) {
        currentFlashCard->ShowImage();
    } else {
        currentFlashCard->ShowText();
    }
}

void FlashCardPopup::OnSwipeCardList(EbookSwipeType type) {
    if (type == EbookSwipeType::RIGHT) {
        NextCard();
    } else if (type == EbookSwipeType::LEFT) {
        PreviousCard();
    }
}

void FlashCardPopup::OnClickPrevButton() {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    PreviousCard();
}

void FlashCardPopup::OnClickNextButton() {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    NextCard();
}

void FlashCardPopup::OnPlayWordSound(int wordIndex) {
    // Rejects the -1 of a card without a word, an index past the data, and a call with no sound
    // manager.
    if (wordIndex < 0 || static_cast<size_t>(wordIndex) >= cardData.data.size() || !soundManager) return;
    soundManager->PlayWord(cardData.data[static_cast<size_t>(wordIndex)].sound);
}

void FlashCardPopup::PlayEffectSound(std::string_view name) {
    if (soundManager) soundManager->PlayEffect(name, false);
}

void FlashCardPopup::OnDisable() {
    // Only the pointers are dropped; the card nodes stay under cardListGroup. With the list empty
    // SlideCards does nothing, and without a centre card a tap turns nothing.
    flashCards.clear();
    currentFlashCard = nullptr;
    cardWords.clear();
    cardWordSprites.clear();
}
