// The letters blanked in one word of a game: which word, the letters in the order they were
// chosen (an entry is cleared once caught) and their positions in the keyword.
#pragma once

#include <string>
#include <vector>

struct Game01CorrectString {
    int index = 0;
    std::vector<std::string> corrects;
    std::vector<int> correctIndexes;
};
