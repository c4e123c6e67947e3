// A word as the letter games take it apart: its letters are its characters (a letter with its
// accents is one, engine::SplitCharacters), and spaces, apostrophes (' and ’) and hyphens are
// passed over: they are never blanked, and a keyword leaves them out.
#pragma once

#include <string>
#include <string_view>

namespace WordLetters {

bool IsPassedOver(std::string_view character);
// The word's letters without the passed-over characters ("don’t" gives "dont").
std::string Keyword(std::string_view word);

}  // namespace WordLetters
