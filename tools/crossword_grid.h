// The rules of the crossword layout tool without its screen: a square grid of letter cells that
// can be locked, filled with non-repeating random letters, and copied as `preset` rows. The tool's
// screen and the course build both drive this model; the screen redraws from `Cells()`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

class CrosswordGrid {
public:
    struct Cell {
        std::string word;  // the cell's letter (its input text)
        bool isLock = false;
        bool active = false;  // shown; surplus cells of a bigger earlier grid are hidden
    };

    // Random letters and placements are drawn from `random` (seed it for repeatable grids).
    explicit CrosswordGrid(engine::Random& random);

    // Makes a row x row grid from the two size fields; an empty field is filled with the current
    // size. Refused for fields that are not whole numbers, unequal sizes or sizes below 2 or above
    // 64: then nothing changes, the fields neither.
    bool MakeCorssword(std::string& rowInputText, std::string& colInputText);
    // Locks every cell holding a letter, or unlocks them when the last press locked. Refused once filled.
    void LockCrossword();
    // Writes random letters into every shown unlocked cell, never a locked letter, none repeated
    // until all allowed letters were used.
    void FillCorssword();
    // Clears every letter and lock and both flags.
    void ResetCrossword();
    // The shown cells as quoted comma-separated rows, one a line (the text the tool copies).
    std::string CopyCrossword();
    // Places the word's characters on a random path of neighbouring cells and locks them. True when
    // every character found a cell. Refused once filled or for an empty word.
    bool RandomCorssword(std::string_view word);
    // Whether any of the four neighbours of `checkIndex` (in a grid of `maxIndex` cells) is free.
    bool CheckEnableIndex(int checkIndex, int maxIndex, const std::vector<int>& free) const;

    // One cell, addressed by its index in grid order (row index / row, column index % row).
    // Refused (the cell keeps its letter) for a letter that Copy cannot write as one cell.
    bool SetWord(size_t index, std::string word);
    const std::string& GetWord(size_t index) const { return wordList[index].word; }
    bool GetIsLock(size_t index) const { return wordList[index].isLock; }
    bool GetActive(size_t index) const { return wordList[index].active; }
    // Locking records the cell's letter in the locked letters; unlocking removes one occurrence.
    void Lock(size_t index);
    void Unlock(size_t index);
    void OnClickLock(size_t index);

    // The shown rows top to bottom, cells joined by commas: the `preset` rows of a grid game step.
    std::vector<std::string> PresetRows() const;

    int Row() const { return row; }
    int Col() const { return col; }
    // Why the last action was refused (logged as an error too); empty when it was not.
    const std::string& Refusal() const { return refusal; }
    // Why a cell cannot hold `letter`: a comma, a double quote or a backslash would make Copy's
    // rows split into other cells than the grid shows.
    static std::optional<std::string> CellRefusal(std::string_view letter);
    const std::vector<Cell>& Cells() const { return wordList; }
    const std::vector<std::string>& LockWordList() const { return lockWordList; }
    bool IsLock() const { return isLock; }
    bool IsFill() const { return isFill; }

private:
    void InitializeCell(Cell& cell) const;
    size_t ShownCount() const;
    // Neighbours of `index` in a grid of `count` cells, in the order left, right, up, down.
    std::vector<int> Neighbours(int index, int count) const;
    // Logs the refusal and keeps it for the screen; false.
    bool Refuse(std::string message);

    engine::Random& random;
    int row = 6;
    int col = 6;
    std::vector<Cell> wordList;
    std::vector<std::string> lockWordList;
    bool isLock = false;
    bool isFill = false;
    std::string refusal;
};
