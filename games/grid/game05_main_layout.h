// The authored look of GAME05: a warm sunset, square orange tiles with white letters on a cream
// board at the right, the word's picture at the left.
#pragma once

#include "games/grid/game05_main.h"
#include "games/grid/letter_grid_layout.h"

struct Game05MainLayout {
    static Game05Main* Build(engine::UINode* parent) {
        static const GridLook look{
            .backdrop = engine::Color::FromRGBA8(0xFF, 0xE4, 0xC7),
            .boardPanel = engine::Color::FromRGBA8(0xFF, 0xF8, 0xEC),
            .cell = engine::Color::FromRGBA8(0xE0, 0x6A, 0x1B),  // deep enough for white letters (3.4:1)
            .letter = engine::Color::White(),
            .boardBack = engine::Color::FromRGBA8(0xF3, 0x6D, 0x2D),
            .hintCover = engine::Color::FromRGBA8(0x3C, 0x8D, 0xE0),
            .cellArt = "grid_tile",
            .boardPosition = {330, -160},
            .picturePosition = {-520, -20},
            .backEmoji = "\xF0\x9F\x8C\x9F",  // glowing star
        };
        return LetterGridLayout::Build<Game05Main, Game05CrossWords, Game05WordBox, Game05Hint>(parent, look);
    }
};
