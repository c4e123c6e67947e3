// The picture and word pairs game (GAME06), still to come: it is opened with the unit's record
// and the book's pictures.
#pragma once

#include "app/model/word_game_data.h"
#include "games/frame/word_game_screen.h"

class Game06Main : public WordGameScreenOf<WordGameData::WordGame06Data> {
public:
    const char* ClassName() const override { return "Game06Main"; }
};
