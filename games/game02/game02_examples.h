// What the two GAME02 games draw from their record: the question order, the five candidate
// words of a question, and the cover bar of a HIGH sentence.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

namespace Game02Examples {

struct Hint {
    int x = 0;
    int y = 0;
    int width = 0;
};

// Every entry index once, in random order.
std::vector<int> DrawQuestionOrder(size_t entryCount, engine::Random& random);

// The answer first, then words of other entries drawn without replacement, skipping those equal
// to the answer, until there are `count`. Empty when the record runs out of such words first.
std::optional<std::vector<std::string>> DrawCandidates(const std::vector<std::string>& words,
                                                       const std::string& answer, size_t count,
                                                       engine::Random& random);

// Each position in turn takes one of the words not yet placed.
std::vector<std::string> Shuffled(std::vector<std::string> words, engine::Random& random);

// "x,y,width": three integers separated by commas (spaces around them allowed).
std::optional<Hint> ParseHint(std::string_view text);

// The sentence as the question box shows it: commas become spaces.
std::string DisplayedSentence(std::string sentence);

}  // namespace Game02Examples
