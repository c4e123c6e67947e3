// A unit's flash card record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FlashCardWordData {
    std::string word;
    std::string keyword;
    std::string image;  // picture name in the book's picture library
    std::string sound;  // clip name in the book's word-sound library

    bool operator==(const FlashCardWordData&) const = default;
};

struct FlashCardData {
    std::string book;  // empty: the record counts as missing and the flash cards do not open
    uint32_t unit = 0;
    std::string type;
    std::vector<FlashCardWordData> data;

    bool operator==(const FlashCardData&) const = default;
};
