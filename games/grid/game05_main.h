// The second letter grid game (GAME05), still to come: it is opened with the unit's record, the
// book's pictures and the main canvas.
#pragma once

#include "content/word_game_data.h"
#include "media/coming_soon_popup.h"

namespace engine {
class Canvas;
}

class Game05Main : public ComingSoonGame<WordGameData::WordGame05Data> {
public:
    const char* ClassName() const override { return "Game05Main"; }

    engine::Canvas* mainCanvas = nullptr;
};
