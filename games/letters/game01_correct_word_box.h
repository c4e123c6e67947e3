// The word with its blanks: one entry per character, a blank drawn as a black underscore, and a
// box as wide as the word's letters.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

class Game01CorrectWordBox : public engine::UINode {
public:
    Game01CorrectWordBox() : UINode("correctWordBox") {}
    const char* ClassName() const override { return "Game01CorrectWordBox"; }

    static constexpr const char* BLANK = "<color #000000>_</color>";

    void Initialize(const std::string& word);
    void ChangeWordToBlank(size_t index);
    void ChangeBlankToWord(size_t index, const std::string& word);
    void WordListToString();
    void Remove() { wordList.clear(); }

    const std::vector<std::string>& WordList() const { return wordList; }

private:
    friend struct Game01MainLayout;

    engine::Image* wordBoxRectTf = nullptr;
    engine::Text* wordText = nullptr;
    // The room the box may take, from the box's centre (clear of the picture and the pass
    // button): a wider word's box stops at it, shifted off centre first, and its text shrinks.
    float roomLeft = -1e9f;
    float roomRight = 1e9f;
    std::string correctWord;
    std::vector<std::string> wordList;
};
