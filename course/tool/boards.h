// Letter boards of the grid games, made by the crossword layout tool's own rules: the word is
// placed on a random path of neighbouring cells and locked, every other cell is filled with
// letters that never repeat the word's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace course {

constexpr int kBoardSize = 6;
constexpr int kBoardsPerStep = 3;

// `count` boards of size x size rows hiding `keyword`; nothing when the word cannot be placed.
// The same seed gives the same boards.
std::optional<std::vector<std::vector<std::string>>> MakeBoards(const std::string& keyword, int size,
                                                                int count, unsigned seed);

// Whether the rows form a square board whose cells, along some path of edge neighbours
// (each cell once), spell `keyword`; `why` says what is wrong.
bool BoardHidesWord(const std::vector<std::string>& rows, const std::string& keyword, std::string* why);

}  // namespace course
