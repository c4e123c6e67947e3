// The escalator word game (GAME03), still to come: it is opened with the unit's record and the
// book's pictures.
#pragma once

#include "app/model/word_game_data.h"
#include "games/frame/word_game_screen.h"

class Game03Main : public WordGameScreenOf<WordGameData::WordGame03Data> {
public:
    const char* ClassName() const override { return "Game03Main"; }
};
