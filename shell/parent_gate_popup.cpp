/*
 * Asks a question whose answer is one of four two-digit numbers, and runs the caller's action only
 * if that one is tapped. Ask stores the action, draws the numbers, then writes the texts and
 * rewires the buttons from them. A tap in OnClickAnswer uses up the stored action whether it was
 * right or wrong, so Ask must come before each new attempt.
 */
#include "shell/parent_gate_popup.h"

#include <algorithm>

#include "engine/core/random.h"
#include "model/sound_constants.h"

namespace {
constexpr std::array<std::string_view, 10> kOnes = {"",     "one", "two",   "three", "four",
                                                    "five", "six", "seven", "eight", "nine"};
constexpr std::array<std::string_view, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                                    "fifty", "sixty", "seventy", "eighty", "ninety"};
}  // namespace

// Expects a number that is not negative, as the digits index the tables. 47 gives tens 4 and ones
// 7, so "forty-seven"; 70 has ones 0 and stops at "seventy".
std::string ParentGatePopup::NumberInWords(int number) {
    const auto tens = static_cast<size_t>(number / 10 % 10), ones = static_cast<size_t>(number % 10);
    std::string words(kTens[tens]);
    if (ones != 0) words += (words.empty() ? "" : "-") + std::string(kOnes[ones]);
    return words;
}

// The others look like the answer (its digits turned round, the same tens), so a guess by the
// look of the digits rarely passes.
void ParentGatePopup::DrawNumbers() {
    engine::Random& random = engine::Random::Shared();
    const int answer = random.Range(SMALLEST_NUMBER, LARGEST_NUMBER + 1);
    std::array<int, ANSWER_COUNT> drawn{answer};
    int count = 1;
    const auto take = [&](int candidate) {
        if (count == ANSWER_COUNT || candidate < SMALLEST_NUMBER || candidate > LARGEST_NUMBER) return;
        if (std::find(drawn.begin(), drawn.begin() + count, candidate) != drawn.begin() + count) return;
        drawn[static_cast<size_t>(count++)] = candidate;
    };
    // 47 offers 74. 30 would give 3, which is out of range, and 55 gives itself; take drops both,
    // and the random loop fills the gap.
    take(answer % 10 * 10 + answer / 10);
    take(answer / 10 * 10 + random.Range(0, 10));
    while (count < ANSWER_COUNT) take(random.Range(SMALLEST_NUMBER, LARGEST_NUMBER + 1));
    correctIndex = random.Range(0, ANSWER_COUNT);
    // The answer was drawn into slot 0; the swap moves it to its random button.
    std::swap(drawn[0], drawn[static_cast<size_t>(correctIndex)]);
    numbers = drawn;
}

void ParentGatePopup::Ask(engine::Callback<> onPassed) {
    ON_PASSED = std::move(onPassed);
    DrawNumbers();
    questionText->text = "Tap the number " + NumberInWords(CorrectNumber());
    for (size_t i = 0; i < answerButtons.size(); ++i) {
        answerTexts[i]->text = std::to_string(numbers[i]);
        // The buttons are reused for each question; without this, one tap would run OnClickAnswer
        // once per earlier Ask.
        answerButtons[i]->RemoveAllListeners();
        answerButtons[i]->AddListener([this, i] { OnClickAnswer(static_cast<int>(i)); });
    }
}

void ParentGatePopup::OnClickAnswer(int index) {
    ON_PLAY_EFFECT_SOUND(SoundConstants::NORMAL_CLCIK);
    // Moved to a local before closing, so a callback that calls Ask again does not overwrite the
    // action being run.
    engine::Callback<> passed = std::move(ON_PASSED);
    ON_PASSED.Reset();
    ON_CLOSE();
    if (index == correctIndex) passed();
}
