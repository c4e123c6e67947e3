// The picture and word pairs game (GAME06), still to come: it is opened with the unit's record
// and the book's pictures.
#pragma once

#include "content/word_game_data.h"
#include "media/coming_soon_popup.h"

class Game06Main : public ComingSoonGame<WordGameData::WordGame06Data> {
public:
    const char* ClassName() const override { return "Game06Main"; }
};
