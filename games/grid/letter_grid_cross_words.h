// The letter board of a grid game: an N x N grid of cells made once per opening and relabelled
// per step. A press on the board starts a trace (ON_POINTER_DOWN); the release of that press,
// wherever the finger is lifted, ends it (ON_POINTER_UP).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/pointer_event.h"
#include "games/grid/letter_grid_word_box.h"

class LetterGridCrossWords : public engine::GridLayout,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler {
public:
    using Words = std::vector<std::vector<std::string>>;
    // Builds the copy of the template cell for `index` under the board (the layout's look).
    using BoxMaker = std::function<LetterGridWordBox*(LetterGridCrossWords* board, int index)>;

    explicit LetterGridCrossWords(std::string nodeName = "LetterGridCrossWords")
        : engine::GridLayout(std::move(nodeName)) {}

    engine::Callback<> ON_POINTER_DOWN;
    engine::Callback<> ON_POINTER_UP;

    // Sizes the board to N x N cells and makes them; shows the board.
    void Initialize(const Words& words);
    void Make();
    // New letters on the same cells.
    void SetCrossWords(const Words& words);
    // Destroys every cell but the template and empties the map.
    void ClearCrossWords();
    void AddWordBox(int index, LetterGridWordBox* box);
    void Remove();

    int MaxColumn() const { return maxColumn; }
    int MaxRow() const { return maxRow; }
    int TotalWords() const { return totalWords; }
    LetterGridWordBox* WordBox(int index) const;
    // The share of the authored cell size the cells take: 1 while N cells fit the board's
    // square, less for a bigger board.
    float CellScale() const { return cellScale; }

    void OnPointerDown(const engine::PointerEvent&) override { ON_POINTER_DOWN(); }
    void OnPointerUp(const engine::PointerEvent&) override { ON_POINTER_UP(); }

private:
    friend struct LetterGridLayout;

    // Sizes the cells so that N of them fit boardSide, never above the authored size.
    void FitCells();

    // The authored cell and the square the board fits in (set by the layout).
    engine::Vec2 authoredCellSize;
    engine::Vec2 authoredSpacing;
    float boardSide = 0;
    float cellScale = 1;
    LetterGridWordBox* wordBox = nullptr;  // the template: the first cell
    BoxMaker makeBox = nullptr;
    int maxColumn = 0;
    int maxRow = 0;
    int totalWords = 0;
    std::map<int, LetterGridWordBox*> wordBoxDict;
    Words words;
};
