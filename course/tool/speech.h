// Speech synthesis with espeak-ng's library, which reports where each word starts in the sound:
// the videos light each word at that moment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace course {

struct Speech {
    int rate = 0;
    std::vector<int16_t> samples;    // mono, leading silence trimmed
    std::vector<double> wordStarts;  // seconds into `samples`, one per space-separated word
};

// A bright, friendly voice; `slow` for listening again. Serialised: the library is not re-entrant.
bool Speak(const std::string& text, bool slow, Speech* out, std::string* error);

// Space-separated words with the code-point offset each starts at.
struct TextWord {
    std::string text;
    int offset = 0;
};
std::vector<TextWord> SplitWords(const std::string& text);

// Each word's start from the library's word events (code-point offsets, seconds); a word with no
// event of its own starts halfway between its neighbours.
std::vector<double> WordStarts(const std::vector<TextWord>& words,
                               const std::vector<std::pair<int, double>>& events, double total);

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate, std::string* error);

}  // namespace course
