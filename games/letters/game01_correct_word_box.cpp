/*
 * Keeps a word as a list of characters in which single entries can be swapped for a blank and
 * back. Initialize splits the word and fits the box to it; the two Change methods edit the list,
 * and the text on screen follows when WordListToString is called.
 */
#include "games/letters/game01_correct_word_box.h"

#include <algorithm>

#include "engine/render/utf8.h"
#include "model/ebook_utils.h"

namespace {

// Wide enough that two blanks side by side stay two bars a child can count.
constexpr float kCharacterSpacing = 16;
constexpr size_t kShortWord = 6;
constexpr float kShortPadding = 140;
constexpr float kLongPadding = 180;

}  // namespace

void Game01CorrectWordBox::Initialize(const std::string& word) {
    correctWord = word;
    wordText->text = word;
    wordText->characterSpacing = kCharacterSpacing;
    wordList = engine::SplitCharacters(word);
    float width = static_cast<float>(EbookUtils::GetTextWidth(word, &EbookUtils::GetWordWidthForGame01));
    width += wordList.size() <= kShortWord ? kShortPadding : kLongPadding;
    // This limit also keeps the clamp's lower bound below or equal to its upper one. With room
    // from -300 to 100 and a width of 300, x may lie in -150..-50, so the box moves from 0 to -50.
    width = std::min(width, roomRight - roomLeft);
    wordBoxRectTf->SetSizeDelta({width, wordBoxRectTf->SizeDelta().y});
    const float x = std::clamp(0.0f, roomLeft + width / 2, roomRight - width / 2);
    wordBoxRectTf->SetAnchoredPosition({x, wordBoxRectTf->AnchoredPosition().y});
}

void Game01CorrectWordBox::ChangeWordToBlank(size_t index) {
    if (index < wordList.size()) wordList[index] = BLANK;
}

void Game01CorrectWordBox::ChangeBlankToWord(size_t index, const std::string& word) {
    if (index < wordList.size()) wordList[index] = word;
}

void Game01CorrectWordBox::WordListToString() {
    std::string text;
    for (const std::string& entry : wordList) text += entry;
    wordText->text = std::move(text);
}
