// The authored course: one JSON file per book (course/books/levelN.json), each unit a theme with
// its words, their pictures and sentences, and the unit's word game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/enums.h"

namespace course {

struct Word {
    std::string word;      // as shown ("ice cream")
    std::string picture;   // an emoji, "N*emoji" (a counting picture) or "svg:NAME" (course/art/NAME.svg)
    std::string sentence;  // contains the word where a game covers it
    std::string item;      // the picture and sound name ("ice_cream")
};

struct Unit {
    int number = 0;  // from 1
    std::string theme;
    std::string picture;           // the theme's emoji, shown on the unit's tile and tracks
    bool review = false;           // only a chant and a story
    std::optional<GameType> game;  // none for a review unit
    std::string level;             // "HIGH" or "LOW"
    int pair = 0;                  // card pairs of GAME06
    std::vector<Word> words;
};

struct Book {
    BookType type = BookType::L1;
    std::vector<Unit> units;
};

struct Course {
    std::vector<Book> books;
};

// The item name of a word: lower-case letters and digits, other runs become "_".
std::string ItemName(const std::string& word);

// Reads level1.json .. level4.json from `dir`; the fixture keeps the first two units of each
// book. Nothing (and every reason in `errors`) when a source is broken.
std::optional<Course> LoadCourse(const std::string& dir, bool fixture, std::vector<std::string>* errors);

}  // namespace course
