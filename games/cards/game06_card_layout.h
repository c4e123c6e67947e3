// The authored look of one pairs card: the cover over the up face, which holds the picture, its
// frame (HIGH) and the word.
#pragma once

#include "engine/ui/ui_node.h"
#include "games/cards/game06_card.h"

struct Game06CardLayout {
    static constexpr float WORD_FONT_SIZE = 68;
    // A card named "Game06Card{index}" in `parent`, face down.
    static Game06Card* Build(engine::UINode* parent, int index);
};
