// The letter grid game (GAME04), still to come: it is opened with the unit's record, the book's
// pictures and the main canvas.
#pragma once

#include "content/word_game_data.h"
#include "media/coming_soon_popup.h"

namespace engine {
class Canvas;
}

class Game04Main : public ComingSoonGame<WordGameData::WordGame04Data> {
public:
    const char* ClassName() const override { return "Game04Main"; }

    engine::Canvas* mainCanvas = nullptr;
};
