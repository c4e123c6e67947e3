// The sentence pond game (GAME07), still to come: it is opened with the unit's record and the
// book's pictures. It has one form for every book, so the book changes nothing.
#pragma once

#include "app/model/enums.h"
#include "app/model/word_game_data.h"
#include "games/frame/word_game_screen.h"

class Game07Main : public WordGameScreenOf<WordGameData::WordGame07Data> {
public:
    const char* ClassName() const override { return "Game07Main"; }

    void Open(const WordGameOpening& opening) override {
        WordGameScreenOf::Open(opening);
        SetBookType(opening.book);
    }

    void SetBookType(BookType) {}
};
