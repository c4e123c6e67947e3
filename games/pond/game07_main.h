// The sentence pond game (GAME07), still to come: it is opened with the unit's record and the
// book's pictures. It has one form for every book, so the book changes nothing.
#pragma once

#include "app/enums.h"
#include "content/word_game_data.h"
#include "media/coming_soon_popup.h"

class Game07Main : public ComingSoonGame<WordGameData::WordGame07Data> {
public:
    const char* ClassName() const override { return "Game07Main"; }

    void SetBookType(BookType) {}
};
