// The authored look of the falling letters game: a meadow, the word's picture and its word box
// at the top, the letters falling over the character, the pass button and the two indicators.
#pragma once

#include "games/letters/game01_main.h"

struct Game01MainLayout {
    static Game01Main* Build(engine::UINode* parent);

private:
    static Game01Player* BuildPlayer(engine::UINode* parent);
    static Game01CorrectWordBox* BuildWordBox(engine::UINode* parent);
};
