// The letter grid game (GAME04), still to come: it is opened with the unit's record, the book's
// pictures and the main canvas.
#pragma once

#include "app/model/word_game_data.h"
#include "games/frame/word_game_screen.h"

namespace engine {
class Canvas;
}

class Game04Main : public WordGameScreenOf<WordGameData::WordGame04Data> {
public:
    const char* ClassName() const override { return "Game04Main"; }

    void Open(const WordGameOpening& opening) override {
        WordGameScreenOf::Open(opening);
        mainCanvas = opening.mainCanvas;
    }

    engine::Canvas* mainCanvas = nullptr;
};
