// The second letter grid game (GAME05), still to come: it is opened with the unit's record, the
// book's pictures and the main canvas.
#pragma once

#include "app/model/word_game_data.h"
#include "games/frame/word_game_screen.h"

namespace engine {
class Canvas;
}

class Game05Main : public WordGameScreenOf<WordGameData::WordGame05Data> {
public:
    const char* ClassName() const override { return "Game05Main"; }

    void Open(const WordGameOpening& opening) override {
        WordGameScreenOf::Open(opening);
        mainCanvas = opening.mainCanvas;
    }

    engine::Canvas* mainCanvas = nullptr;
};
