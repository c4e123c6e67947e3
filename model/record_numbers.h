// Numbers that records write inside their texts (a hint's "x,y,width") and that the tools read
// from their fields: one reader for all, so every game and the course build agree on what a
// number is. A number is a whole decimal number, with or without a minus sign, and spaces around
// it are allowed (" 10" is 10); anything else in the text ("12px", "1.5", "") is no number.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace RecordNumbers {

std::optional<int> ReadInt(std::string_view text);
// Exactly `count` numbers separated by ","; nothing when there are more or fewer or one is no
// number.
std::optional<std::vector<int>> ReadInts(std::string_view text, size_t count);

// A hint of the sentence games (GAME02 to GAME05): the x, y and width or size of what it places,
// in the order the record writes them.
struct Hint {
    int x = 0;
    int y = 0;
    int width = 0;
    bool operator==(const Hint&) const = default;
};
std::optional<Hint> ReadHint(std::string_view text);

}  // namespace RecordNumbers
