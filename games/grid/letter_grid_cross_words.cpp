/*
 * Lays a square table of letters out as grid cells and keeps them in a map by row-major index.
 * Initialize copies the table, fits the cell size and makes the cells; SetCrossWords then only
 * relabels them. Cell 0 is the layout's template, which ClearCrossWords spares so that the next
 * Make can use it again. Clear the map before another Initialize, because AddWordBox refuses an
 * index it already holds.
 */
#include "games/grid/letter_grid_cross_words.h"

#include <algorithm>

#include "engine/core/logger.h"

using engine::Logger;

namespace {

// Cells beyond the table or past the end of a short row read as empty; the static string keeps the
// returned reference valid. Negative indices are not checked.
const std::string& WordAt(const LetterGridCrossWords::Words& words, int row, int column) {
    static const std::string kNone;
    if (row >= static_cast<int>(words.size())) return kNone;
    const auto& line = words[static_cast<size_t>(row)];
    return column < static_cast<int>(line.size()) ? line[static_cast<size_t>(column)] : kNone;
}

}  // namespace

void LetterGridCrossWords::Initialize(const Words& newWords) {
    words = newWords;
    maxRow = static_cast<int>(words.size());
    // The row count alone sets both sides: 5 rows make 25 cells, however long the rows are.
    maxColumn = maxRow;
    totalWords = maxRow * maxColumn;
    // Exactly N cells wide, so the grid places cell [i, j] in row i, column j.
    constraintCount = maxColumn;
    // Must run before the size is computed, which uses the scaled cell and spacing.
    FitCells();
    SetSizeDelta({(cellSize.x + spacing.x) * static_cast<float>(maxColumn),
                  (cellSize.y + spacing.y) * static_cast<float>(maxRow)});
    Make();
    SetActive(true);
}

void LetterGridCrossWords::FitCells() {
    const float pitch = authoredCellSize.x + authoredSpacing.x;
    // With a pitch of 104 + 12 and a side of 696, 8 columns need 928, so the scale is 0.75: cells
    // of 78, gaps of 9. Up to 6 columns stay at 1, as does a board with no side or no columns yet.
    cellScale = boardSide > 0 && pitch > 0 && maxColumn > 0
                    ? std::min(1.0f, boardSide / (pitch * static_cast<float>(maxColumn)))
                    : 1.0f;
    cellSize = authoredCellSize * cellScale;
    spacing = authoredSpacing * cellScale;
    // Half a gap at each edge makes N cells fill exactly N pitches.
    padding = {spacing.x / 2, spacing.x / 2, spacing.y / 2, spacing.y / 2};
}

void LetterGridCrossWords::Make() {
    for (int index = 0; index < totalWords; ++index) {
        LetterGridWordBox* box = index == 0 ? wordBox : makeBox(this, index);
        if (!box) {
            Logger::Log("wordBox is null");
            continue;
        }
        // With 6 columns, index 8 is row 1, column 2.
        const int row = index / maxColumn, column = index % maxColumn;
        box->Set(index, column, row, WordAt(words, row, column));
        AddWordBox(index, box);
        box->localScale = {1, 1};
        box->SetActive(true);
    }
}

void LetterGridCrossWords::SetCrossWords(const Words& newWords) {
    words = newWords;
    // The cell count stays as Initialize set it: a smaller table leaves blanks, and a larger one
    // is cut off.
    for (auto& [index, box] : wordBoxDict) box->SetWord(WordAt(words, box->GetRow(), box->GetCol()));
}

void LetterGridCrossWords::ClearCrossWords() {
    for (auto& [index, box] : wordBoxDict) {
        if (box != wordBox) box->Destroy();
    }
    wordBoxDict.clear();
}

void LetterGridCrossWords::AddWordBox(int index, LetterGridWordBox* box) {
    if (wordBoxDict.contains(index)) {
        Logger::Log("AddWordBox : aleady has index");
        return;
    }
    wordBoxDict.emplace(index, box);
}

void LetterGridCrossWords::Remove() {
    ON_POINTER_DOWN.Reset();
    ON_POINTER_UP.Reset();
    ClearCrossWords();
}

LetterGridWordBox* LetterGridCrossWords::WordBox(int index) const {
    const auto found = wordBoxDict.find(index);
    return found == wordBoxDict.end() ? nullptr : found->second;
}
