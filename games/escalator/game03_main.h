// The escalator word game (GAME03), still to come: it is opened with the unit's record and the
// book's pictures.
#pragma once

#include "content/word_game_data.h"
#include "media/coming_soon_popup.h"

class Game03Main : public ComingSoonGame<WordGameData::WordGame03Data> {
public:
    const char* ClassName() const override { return "Game03Main"; }
};
