/*
 * Builds the deck with its grid and puts the template in as card 0, so the copies made later
 * follow it in the grid.
 */
#include "games/cards/game06_card_list_layout.h"

#include "games/cards/game06_card_layout.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

Game06CardList* Game06CardListLayout::Build(engine::UINode* parent) {
    auto* deck = parent->AddChild<Game06CardList>("cardList");
    ShellStyle::Stretch(deck);
    deck->cardGroup = deck->AddChild<engine::GridLayout>("CardGroup");
    deck->cardGroup->SetSize({1600, 840});
    deck->cardGroup->SetAnchoredPosition({0, -60});  // clear of the step row
    deck->wordCard = Game06CardLayout::Build(deck->cardGroup, 0);
    // The "Back" sprites are the up faces: SetCardListData passes them to setCardSprite as upFace,
    // and the "Front" ones as downFace.
    deck->highCardBackSprite = UiArt::Load("card_face_high");
    deck->highCardFrontSprite = UiArt::Load("card_back_high");
    deck->lowCardBackSprite = UiArt::Load("card_face");
    deck->lowCardFrontSprite = UiArt::Load("card_back");
    return deck;
}
