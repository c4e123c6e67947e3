// The grown-ups' gate in front of what a young child must not reach alone (deleting a book's
// data, the progress page): a number to find, written in words, among four written in digits.
// A new question each time, from the app's seeded random source; a wrong answer closes the gate
// and nothing behind it happens.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/ui_popup.h"

class ParentGatePopup : public UIPopup {
public:
    const char* ClassName() const override { return "ParentGatePopup"; }

    static constexpr int ANSWER_COUNT = 4;
    static constexpr int SMALLEST_NUMBER = 21;
    static constexpr int LARGEST_NUMBER = 99;
    static constexpr std::string_view TITLE = "For grown-ups";

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // Takes the gate off the screens (through the navigator, which closes the top screen).
    engine::Callback<> ON_CLOSE;

    // A new question; `onPassed` runs once the right answer has closed the gate.
    void Ask(engine::Callback<> onPassed);
    void OnClickAnswer(int index);

    int CorrectNumber() const { return numbers[static_cast<size_t>(correctIndex)]; }
    int CorrectIndex() const { return correctIndex; }
    const std::array<int, ANSWER_COUNT>& Numbers() const { return numbers; }
    // 21 -> "twenty-one", 47 -> "forty-seven".
    static std::string NumberInWords(int number);

private:
    friend struct ParentGatePopupLayout;

    void DrawNumbers();

    engine::Text* questionText = nullptr;
    std::array<engine::Button*, ANSWER_COUNT> answerButtons{};
    std::array<engine::Text*, ANSWER_COUNT> answerTexts{};
    std::array<int, ANSWER_COUNT> numbers{};
    int correctIndex = 0;
    engine::Callback<> ON_PASSED;
};
