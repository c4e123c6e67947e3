// The authored look of GAME05: a warm sunset, square dusk-blue tiles with white letters on a cream
// board at the right, the word's picture at the left. The tiles are dark so that the trace's
// coral line stands out on them (3:1 at least).
#pragma once

#include "games/grid/game05_main.h"
#include "games/grid/letter_grid_layout.h"

struct Game05MainLayout {
    static const GridLook& Look() {
        static const GridLook look{
            .backdrop = engine::Color::FromRGBA8(0xFF, 0xE4, 0xC7),
            .boardPanel = engine::Color::FromRGBA8(0xFF, 0xF8, 0xEC),
            .cell = engine::Color::FromRGBA8(0x23, 0x2F, 0x6B),
            .letter = engine::Color::White(),
            .boardBack = engine::Color::FromRGBA8(0xF3, 0x6D, 0x2D),
            .hintCover = engine::Color::FromRGBA8(0x3C, 0x8D, 0xE0),
            .cellArt = "grid_tile",
            .boardPosition = {330, -160},
            .picturePosition = {-520, -20},
            .backEmoji = "\xF0\x9F\x8C\x9F",  // glowing star
        };
        return look;
    }
    static Game05Main* Build(engine::UINode* parent) {
        return LetterGridLayout::Build<Game05Main, Game05CrossWords, Game05WordBox, Game05Hint>(parent,
                                                                                                Look());
    }
};
