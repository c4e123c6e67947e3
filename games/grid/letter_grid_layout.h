// The authored look of a letter grid game screen. Both games share the pieces and their wiring;
// each brings its own look (colours, cell tiles, where the board and the picture stand).
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_node.h"
#include "games/grid/letter_grid_main.h"

struct GridLook {
    engine::Color backdrop;
    engine::Color boardPanel;
    engine::Color cell;
    engine::Color letter;
    engine::Color boardBack;
    engine::Color hintCover;
    const char* cellArt;  // the tile picture of a cell (ui art)
    engine::Vec2 boardPosition;
    engine::Vec2 picturePosition;
    const char* backEmoji;  // the picture on the board's back as it turns over
};

struct LetterGridLayout {
    template <class Main, class CrossWords, class WordBox, class Hint>
    static Main* Build(engine::UINode* parent, const GridLook& look) {
        // Built inactive so that nothing starts before the screen is complete.
        auto owned = std::make_unique<Main>();
        owned->name = owned->ClassName();
        owned->SetActive(false);
        auto* screen = static_cast<Main*>(parent->AdoptChild(std::move(owned)));
        auto board = std::make_unique<CrossWords>("crossWords");
        auto hint = std::make_unique<Hint>("hintButton");
        Decorate(screen, look, std::move(board), std::move(hint),
                 [look](LetterGridCrossWords* b, int index) { return AddBox<WordBox>(b, index, look); });
        return screen;
    }

    static constexpr float CELL_SIZE = 104;
    static constexpr float CELL_SPACING = 12;

private:
    template <class WordBox>
    static LetterGridWordBox* AddBox(LetterGridCrossWords* board, int index, const GridLook& look) {
        auto* box = board->AddChild<WordBox>("");
        box->name = std::string(box->ClassName()) + std::to_string(index);
        DecorateBox(box, look);
        return box;
    }
    static void DecorateBox(LetterGridWordBox* box, const GridLook& look);
    static void Decorate(LetterGridMain* screen, const GridLook& look,
                         std::unique_ptr<LetterGridCrossWords> board, std::unique_ptr<LetterGridHint> hint,
                         LetterGridCrossWords::BoxMaker makeBox);
    static void BuildTurnOver(LetterGridMain* screen, engine::UINode* panel, const GridLook& look);
};
