// The second letter grid game GAME05 and its pieces: the shared letter grid game under GAME05's
// names (its look is its own).
#pragma once

#include "games/grid/letter_grid_main.h"
#include "model/ebook_constants.h"

class Game05WordBox : public LetterGridWordBox {
public:
    using LetterGridWordBox::LetterGridWordBox;
    const char* ClassName() const override { return "Game05WordBox"; }
};

class Game05CrossWords : public LetterGridCrossWords {
public:
    using LetterGridCrossWords::LetterGridCrossWords;
    const char* ClassName() const override { return "Game05CrossWords"; }
};

class Game05Hint : public LetterGridHint {
public:
    using LetterGridHint::LetterGridHint;
    const char* ClassName() const override { return "Game05Hint"; }
};

class Game05Main : public LetterGridMain {
public:
    const char* ClassName() const override { return "Game05Main"; }

protected:
    GameType GetGameType() const override { return GameType::GAME05; }
    float CheckDistance() const override { return EbookConstants::GAME05_CHECK_DISTANCE; }
};
