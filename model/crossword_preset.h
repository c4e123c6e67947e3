// The letter grid rules that the crossword tool, the course build and the grid games share: a
// `preset` row is cell texts separated by commas, and a cell's neighbours are the cells beside it
// in its row and above and below it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CrosswordPreset {

// The cell texts of one row, split at every ",".
std::vector<std::string> SplitRow(std::string_view row);
// An N x N board from its rows, row-major; each row's cells beyond N are ignored. Empty when
// a row holds fewer than N cells.
std::vector<std::string> BoardCells(const std::vector<std::string>& rows);
// Neighbours of cell `index` in a grid `columns` wide holding `count` cells, in the order
// left, right, up, down.
std::vector<int> Neighbours(int index, int columns, int count);

}  // namespace CrosswordPreset
