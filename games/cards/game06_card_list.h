// The deck of the pairs game: the cards in the "CardGroup" grid, copied once per opening from the
// template card, dealt again for every game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_node.h"

class Game06Card;

class Game06CardList : public engine::UINode {
public:
    const char* ClassName() const override { return "Game06CardList"; }

    static constexpr float SHOW_INTERVAL = 0.3f;  // between two cards of the preview
    static constexpr engine::Vec2 normalSizeVector{275, 192};
    static constexpr engine::Vec2 wideSizeVector{358, 250};

    engine::Callback<Game06Card*> ON_SELECT_CARD;
    engine::Callback<Game06Card*> ON_CLICK_CARD;

    int totalCard = 0;
    size_t longestWordLength = 0;

    void MakeCardList();
    void setLevel(const std::string& level);
    // words and entry per card position, each card's pair slot, the entries' pictures and the
    // entry whose picture each card shows; slots below `wordSlots` are word cards.
    void SetCardListData(const std::vector<std::string>& cardStrings, const std::vector<int>& entryIndexes,
                         const std::vector<int>& slots,
                         const std::vector<std::shared_ptr<engine::Texture>>& pictures,
                         const std::vector<int>& imageIndexList, int wordSlots);
    void DelayShowAll();
    void HideAll();
    void RemoveAll();
    void Dispose();

    const std::vector<Game06Card*>& Cards() const { return cardList; }
    engine::GridLayout* CardGroup() const { return cardGroup; }

private:
    friend struct Game06CardListLayout;
    bool IsHigh() const { return gameLevel == "HIGH"; }

    engine::GridLayout* cardGroup = nullptr;
    Game06Card* wordCard = nullptr;
    std::shared_ptr<engine::Texture> highCardBackSprite, highCardFrontSprite, lowCardBackSprite,
        lowCardFrontSprite;
    std::vector<Game06Card*> cardList;
    std::string gameLevel;
};
