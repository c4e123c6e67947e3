// What the two GAME02 games draw from their record: the question order, the five candidate
// words of a question, and the cover bar of a HIGH sentence.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/record_numbers.h"

namespace engine {
class Random;
}

namespace Game02Examples {

// The cover bar of a HIGH sentence: the x, y and size of its hint.
using Hint = RecordNumbers::Hint;

// Every entry index once, in random order.
std::vector<int> DrawQuestionOrder(size_t entryCount, engine::Random& random);

// The answer first, then words of other entries drawn without replacement, skipping those equal
// to the answer, until there are `count`. Empty when the record runs out of such words first.
std::optional<std::vector<std::string>> DrawCandidates(const std::vector<std::string>& words,
                                                       const std::string& answer, size_t count,
                                                       engine::Random& random);

// Each position in turn takes one of the words not yet placed.
std::vector<std::string> Shuffled(std::vector<std::string> words, engine::Random& random);

// The sentence as the question box shows it: commas become spaces.
std::string DisplayedSentence(std::string sentence);

}  // namespace Game02Examples
