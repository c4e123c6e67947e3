// The authored deck: the "CardGroup" grid in the middle of the screen, the template card in it,
// and the card faces of both levels.
#pragma once

#include "engine/ui/ui_node.h"
#include "games/cards/game06_card_list.h"

struct Game06CardListLayout {
    static Game06CardList* Build(engine::UINode* parent);
};
