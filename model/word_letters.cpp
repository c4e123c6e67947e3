/*
 * Filters a word character by character: IsPassedOver names what is dropped, and Keyword joins the
 * rest in order.
 */
#include "model/word_letters.h"

#include <algorithm>
#include <array>

#include "engine/render/utf8.h"

namespace WordLetters {

bool IsPassedOver(std::string_view character) {
    // The curly apostrophe takes several bytes, so whole strings are compared.
    static constexpr std::array<std::string_view, 4> kPassedOver = {" ", "'", "\u2019", "-"};
    return std::find(kPassedOver.begin(), kPassedOver.end(), character) != kPassedOver.end();
}

std::string Keyword(std::string_view word) {
    std::string keyword;
    for (const std::string& character : engine::SplitCharacters(word)) {
        if (!IsPassedOver(character)) keyword += character;
    }
    return keyword;
}

}  // namespace WordLetters
