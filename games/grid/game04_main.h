// The letter grid game GAME04 and its pieces: the shared letter grid game under GAME04's names.
#pragma once

#include "games/grid/letter_grid_main.h"
#include "model/ebook_constants.h"

class Game04WordBox : public LetterGridWordBox {
public:
    using LetterGridWordBox::LetterGridWordBox;
    // The layout names each cell by this and its index, so the template cell is "Game04WordBox0".
    const char* ClassName() const override { return "Game04WordBox"; }
};

// The inherited constructor takes the node name that the layout passes in ("crossWords").
class Game04CrossWords : public LetterGridCrossWords {
public:
    using LetterGridCrossWords::LetterGridCrossWords;
    const char* ClassName() const override { return "Game04CrossWords"; }
};

class Game04Hint : public LetterGridHint {
public:
    using LetterGridHint::LetterGridHint;
    const char* ClassName() const override { return "Game04Hint"; }
};

class Game04Main : public LetterGridMain {
public:
    // Becomes the screen's node name when the layout builds it.
    const char* ClassName() const override { return "Game04Main"; }

protected:
    GameType GetGameType() const override { return GameType::GAME04; }
    float CheckDistance() const override { return EbookConstants::GAME04_CHECK_DISTANCE; }
};
