/*
 * Keeps the cards of a deal and passes their clicks and openings on to the game. MakeCardList sets
 * how many cards there are, setLevel picks the faces and size, and SetCardListData then fills the
 * cards; a retry fills the same cards again without rebuilding them. DelayShowAll and HideAll
 * frame the preview. RemoveAll has to run before Dispose, which empties the list that RemoveAll
 * walks.
 */
#include "games/cards/game06_card_list.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/render/utf8.h"
#include "games/cards/game06_card.h"
#include "games/cards/game06_card_layout.h"

void Game06CardList::MakeCardList() {
    cardList.clear();
    // The template is card 0 of a deal, and of none when nothing is dealt.
    wordCard->SetActive(totalCard > 0);
    for (int i = 0; i < totalCard; ++i) {
        Game06Card* card = i == 0 ? wordCard : Game06CardLayout::Build(cardGroup, i);
        card->localScale = {1, 1};
        // The lambda reads the deck's callback when the card fires, so the game may set its
        // handler before or after the cards are made.
        card->ON_SELECT_CARD = [this](Game06Card* c) { ON_SELECT_CARD(c); };
        card->ON_CLICK_CARD = [this](Game06Card* c) { ON_CLICK_CARD(c); };
        cardList.push_back(card);
    }
}

void Game06CardList::setLevel(const std::string& level) {
    gameLevel = level;
    engine::Logger::Log("lvString : " + level);
}

void Game06CardList::SetCardListData(const std::vector<std::string>& cardStrings,
                                     const std::vector<int>& entryIndexes, const std::vector<int>& slots,
                                     const std::vector<std::shared_ptr<engine::Texture>>& pictures,
                                     const std::vector<int>& imageIndexList, int wordSlots) {
    const size_t count = std::min({cardList.size(), cardStrings.size(), slots.size(), imageIndexList.size()});
    for (size_t i = 0; i < count; ++i) {
        Game06Card* card = cardList[i];
        card->Initalize(static_cast<int>(i));
        card->SetCardText(cardStrings[i]);
        card->SetCardDataIndex(entryIndexes[i]);
        engine::Logger::Log(fmt::format("index : {0},  dataIndex : {1}", i, entryIndexes[i]));
        // With wordSlots 4, slot 2 is a word card and slot 6 the picture card of the same word.
        const bool isWord = slots[i] < wordSlots;
        if (!isWord) {
            // A negative index turns into a huge size_t, so the one comparison covers both ends
            // and gives no picture.
            const auto picture = static_cast<size_t>(imageIndexList[i]);
            card->SetCardImage(picture < pictures.size() ? pictures[picture] : nullptr);
        }
        card->ShowAsWord(isWord);
        engine::Logger::Log("highCardBackSprite : " +
                            (highCardBackSprite ? highCardBackSprite->Name() : "null"));
        if (IsHigh()) {
            card->setCardSprite(highCardBackSprite, highCardFrontSprite);
            card->SetWideCardSize(wideSizeVector);
        } else {
            card->setCardSprite(lowCardBackSprite, lowCardFrontSprite);
            card->SetNormalCardSize(normalSizeVector);
        }
        card->SetImageCoverVisible(IsHigh());
        // Counted in characters, not bytes. The deck shares one font choice, so it has to wait
        // until the last word has been seen.
        longestWordLength = std::max(longestWordLength, engine::CharacterCount(cardStrings[i]));
    }
    // Cards beyond what the deal filled stay out of the grid.
    for (size_t i = 0; i < cardList.size(); ++i) cardList[i]->SetActive(i < count);
}

// Locked while the preview runs: no click reaches a card until HideAll.
void Game06CardList::DelayShowAll() {
    for (size_t i = 0; i < cardList.size(); ++i) {
        Game06Card* card = cardList[i];
        card->SetTextFontOption(longestWordLength);
        card->isFindPair = true;
        // Card 0 starts at once and card 7 after 2.1 s, so eight cards are up at 2.4 s.
        card->DelayOpen(static_cast<float>(i) * SHOW_INTERVAL);
    }
}

void Game06CardList::HideAll() {
    for (Game06Card* card : cardList) {
        card->Close();
        card->isFindPair = false;
    }
}

void Game06CardList::RemoveAll() {
    for (Game06Card* card : cardList) {
        if (card != wordCard) card->Remove();
    }
    // The template is the layout's own node and outlives the deals, so it stays as the list's one
    // entry.
    cardList.assign(wordCard ? 1 : 0, wordCard);
}

void Game06CardList::Dispose() {
    cardList.clear();
    ON_SELECT_CARD.Reset();
    ON_CLICK_CARD.Reset();
    if (wordCard) {
        wordCard->ON_SELECT_CARD.Reset();
        wordCard->ON_CLICK_CARD.Reset();
    }
}
