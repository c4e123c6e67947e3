// UTF-8 text as characters: decoding code points, and splitting a text into the characters a
// reader sees (a letter with its accents, an emoji with its modifiers). Every place that takes a
// word apart into letters, cells or widths uses SplitCharacters, so they all agree with the text
// layout on what one character is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point at `pos` and moves `pos` past it. A byte that does not start a
// well-formed sequence (a stray continuation, a cut sequence, an overlong form, a surrogate, a
// value above U+10FFFF) decodes as U+FFFD and moves `pos` one byte on.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// Where the character that starts at `pos` ends. A character is a code point together with what
// is drawn on or joined to it: combining marks, variation selectors, skin tones, keycaps and tag
// sequences, emoji joined by U+200D, and the two regional indicators of a flag.
size_t CharacterEnd(std::string_view text, size_t pos);

// The text's characters in order: "cafe\u0301" gives "c", "a", "f", "e\u0301".
std::vector<std::string> SplitCharacters(std::string_view text);
size_t CharacterCount(std::string_view text);

bool IsValidUtf8(std::string_view text);
// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace engine
