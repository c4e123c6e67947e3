// The authored look of GAME04: a mint garden, round white letter tiles on a white board at the
// left, the word's picture at the right.
#pragma once

#include "games/grid/game04_main.h"
#include "games/grid/letter_grid_layout.h"

struct Game04MainLayout {
    static Game04Main* Build(engine::UINode* parent) {
        static const GridLook look{
            .backdrop = engine::Color::FromRGBA8(0xD6, 0xF5, 0xE1),
            .boardPanel = engine::Color::White(),
            .cell = engine::Color::FromRGBA8(0xE8, 0xF6, 0xFF),
            .letter = engine::Color::FromRGBA8(0x1B, 0x2A, 0x4A),
            .boardBack = engine::Color::FromRGBA8(0x52, 0xC6, 0x8E),
            .hintCover = engine::Color::FromRGBA8(0xFF, 0x9F, 0x43),
            .cellArt = "round_button",
            .boardPosition = {-330, -160},
            .picturePosition = {520, -20},
            .backEmoji = "\xF0\x9F\x8C\xB1",  // seedling
        };
        return LetterGridLayout::Build<Game04Main, Game04CrossWords, Game04WordBox, Game04Hint>(parent, look);
    }
};
