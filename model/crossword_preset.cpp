/*
 * Splits preset rows into cells, joins them into a square board and finds a cell's neighbours by
 * index arithmetic.
 */
#include "model/crossword_preset.h"

namespace CrosswordPreset {

std::vector<std::string> SplitRow(std::string_view row) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t comma; (comma = row.find(',', start)) != std::string_view::npos; start = comma + 1)
        cells.emplace_back(row.substr(start, comma - start));
    // The rest after the last comma is a cell too: "a,,b" gives "a", "" and "b", and an empty row
    // gives one empty cell.
    cells.emplace_back(row.substr(start));
    return cells;
}

std::vector<std::string> BoardCells(const std::vector<std::string>& rows) {
    const size_t n = rows.size();
    std::vector<std::string> cells;
    cells.reserve(n * n);
    for (const auto& row : rows) {
        auto rowCells = SplitRow(row);
        // One short row voids the board, so the result holds either n * n cells or none.
        if (rowCells.size() < n) return {};
        cells.insert(cells.end(), rowCells.begin(), rowCells.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return cells;
}

std::vector<int> Neighbours(int index, int columns, int count) {
    std::vector<int> neighbours;
    if (index % columns != 0) neighbours.push_back(index - 1);
    // The count test matters when the last row is incomplete. With 3 columns and 6 cells, index 2
    // has neighbours 1 and 5.
    if ((index + 1) % columns != 0 && index + 1 < count) neighbours.push_back(index + 1);
    if (index - columns >= 0) neighbours.push_back(index - columns);
    if (index + columns < count) neighbours.push_back(index + columns);
    return neighbours;
}

}  // namespace CrosswordPreset
