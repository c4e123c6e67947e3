// The course records the app reads (book settings, flash cards, word games), generated from the
// authored course: keywords, blanks, measured hints, letter boards and sentence sounds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "course/tool/course_source.h"

namespace course {

// The keyword of a word: its letters alone (no spaces, apostrophes or hyphens), same case, as the
// letter game counts them.
std::string Keyword(const std::string& word);

// How many letters GAME01 blanks: more in the higher books, at most 5 and the keyword's length in
// characters.
int BlankCount(BookType book, const std::string& keyword);

// Record name -> JSON text (pretty, keys in the record's own order). Content that a game cannot
// use (a covered word missing from its sentence, a word no board can hold) is reported in `errors`.
std::map<std::string, std::string> MakeRecords(const Course& course, std::vector<std::string>* errors);

}  // namespace course
