// A book's settings record: which flash card and word game records each unit uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BookSetting {
    uint32_t unit = 0;  // informative only: entries are taken by position
    std::string flashcard;
    std::string sentencebuilder;
    std::string game;
    std::string gametype;    // "GAME01" .. "GAME07"
    std::string themeImage;  // the unit's theme as a picture (an emoji), for those who cannot read yet

    bool operator==(const BookSetting&) const = default;
};

struct BookData {
    std::string book;                  // empty: the record counts as missing and the book cannot be opened
    std::vector<BookSetting> setting;  // entry i is unit i + 1

    bool operator==(const BookData&) const = default;
};
