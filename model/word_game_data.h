// The word game records, one type per game; a unit's `gametype` picks the type.
// `image` names a picture in the book's picture library, `sound`/`sounds` clips in its word-sound
// library; `level` selects the high variant only when exactly "HIGH" (ParseGameTypeLevel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace WordGameData {

struct WordGame01StepData {
    std::string word;
    std::string keyword;
    int32_t blank = 0;
    std::string image;
    std::string sound;

    bool operator==(const WordGame01StepData&) const = default;
};

struct WordGame01Data {
    std::string book;
    uint32_t unit = 0;
    std::string type;
    std::string game;
    std::vector<WordGame01StepData> data;

    bool operator==(const WordGame01Data&) const = default;
};

// `hint` is "x,y,size" of the underline in the question.
struct WordGame02StepData {
    std::string word;
    std::string sentence;
    std::string image;
    std::string sound;
    std::string hint;

    bool operator==(const WordGame02StepData&) const = default;
};

struct WordGame02Data {
    std::string book;
    uint32_t unit = 0;
    std::string type;
    std::string level;
    std::string game;
    std::vector<WordGame02StepData> data;

    bool operator==(const WordGame02Data&) const = default;
};

// The escalator game reads the same record form as the driving game.
using WordGame03StepData = WordGame02StepData;
using WordGame03Data = WordGame02Data;

// One letter grid: its rows top to bottom, each row's cells separated by commas; the grid is square.
struct WordGame04PresetData {
    std::vector<std::string> preset;

    bool operator==(const WordGame04PresetData&) const = default;
};

using WordGame05PresetData = WordGame04PresetData;

// `hint` is "x,y,width" (positions GAME04_HINT_POSX/POSY/WIDTH); `crossword` holds alternative grids.
struct WordGame04StepData {
    std::string word;
    std::string keyword;
    std::string sentence;
    std::string image;
    std::string sound;
    std::string hint;
    std::vector<WordGame04PresetData> crossword;

    bool operator==(const WordGame04StepData&) const = default;
};

using WordGame05StepData = WordGame04StepData;

struct WordGame04Data {
    std::string book;
    uint32_t unit = 0;
    std::string type;
    std::string game;
    std::vector<WordGame04StepData> data;

    bool operator==(const WordGame04Data&) const = default;
};

// Both letter grid games read the same record form.
using WordGame05Data = WordGame04Data;

struct WordGame06StepData {
    std::string word;
    std::string image;
    std::string sound;

    bool operator==(const WordGame06StepData&) const = default;
};

struct WordGame06Data {
    std::string book;
    uint32_t unit = 0;
    std::string type;
    std::string level;
    std::string game;
    uint32_t pair = 0;  // the number of card pairs
    std::vector<WordGame06StepData> data;

    bool operator==(const WordGame06Data&) const = default;
};

struct WordGame07StepData {
    std::string sentence;
    int32_t hintsize = 0;
    std::string image;
    // A missing key gives no list, an empty array an empty one; games must tell them apart.
    std::optional<std::vector<std::string>> sounds;

    bool operator==(const WordGame07StepData&) const = default;
};

struct WordGame07Data {
    std::string book;
    uint32_t unit = 0;
    std::string type;
    std::string game;
    std::vector<WordGame07StepData> data;

    bool operator==(const WordGame07Data&) const = default;
};

}  // namespace WordGameData
