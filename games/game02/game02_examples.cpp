/*
 * Draws question orders, candidate words and shuffles by taking random elements out of a shrinking
 * pool, so no position comes up twice. All randomness comes from the generator passed in, and
 * nothing is kept between calls.
 */
#include "games/game02/game02_examples.h"

#include "engine/core/random.h"

namespace Game02Examples {
namespace {

// The pool must not be empty, since there would be no index to draw; the callers test that before
// each call.
template <class T>
T TakeAt(std::vector<T>& pool, engine::Random& random) {
    const auto k = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
    T taken = std::move(pool[k]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    return taken;
}

}  // namespace

std::vector<int> DrawQuestionOrder(size_t entryCount, engine::Random& random) {
    std::vector<int> pool(entryCount);
    for (size_t i = 0; i < entryCount; ++i) pool[i] = static_cast<int>(i);
    std::vector<int> order;
    order.reserve(entryCount);
    while (!pool.empty()) order.push_back(TakeAt(pool, random));
    return order;
}

std::optional<std::vector<std::string>> DrawCandidates(const std::vector<std::string>& words,
                                                       const std::string& answer, size_t count,
                                                       engine::Random& random) {
    std::vector<std::string> candidates{answer};
    std::vector<size_t> pool(words.size());
    for (size_t i = 0; i < words.size(); ++i) pool[i] = i;
    // Each pass uses up one index, so the loop ends even when nearly every word equals the answer.
    // For the answer "sun" and a count of 5, {sun, moon, sun, star, rain} yields only four words
    // and so returns nothing.
    while (candidates.size() < count) {
        if (pool.empty()) return std::nullopt;
        const std::string& word = words[TakeAt(pool, random)];
        if (word != answer) candidates.push_back(word);
    }
    return candidates;
}

std::vector<std::string> Shuffled(std::vector<std::string> words, engine::Random& random) {
    std::vector<std::string> placed;
    placed.reserve(words.size());
    while (!words.empty()) placed.push_back(TakeAt(words, random));
    return placed;
}

std::string DisplayedSentence(std::string sentence) {
    for (char& c : sentence) {
        if (c == ',') c = ' ';
    }
    return sentence;
}

}  // namespace Game02Examples
