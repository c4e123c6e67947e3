/*
 * Shows and hides the panels around a round of play, flashes the correct or wrong mark, and
 * colours the row of step dots. Each piece starts hidden or empty through its Initialize, which
 * needs the layout's nodes already in place. Sounds leave as names through ON_PLAY_EFFECT_SOUND,
 * and button taps and the end of the mark come back to the game through the callbacks it passed
 * in.
 */
#include "games/grid/grid_frame_stand_in.h"

#include <fmt/format.h>

#include "app/shell_style.h"
#include "app/ui_art.h"

namespace grid_stand_in {

namespace {
constexpr engine::Color kStartDim = engine::Color::FromRGBA8(0, 0, 0, 219);
constexpr engine::Color kEndDim = engine::Color::FromRGBA8(0, 0, 0, 128);
constexpr engine::Color kReached = engine::Color::FromRGBA8(0xFF, 0xC1, 0x2E);
constexpr engine::Color kNotReached = engine::Color::FromRGBA8(0xD5, 0xDD, 0xEA);
constexpr float kStepSize = 70;
constexpr float kStepGap = 24;
}  // namespace

void GameStartOverPopup::Initialize() {
    startPopup->SetActive(false);
    overPopup->SetActive(false);
    bgImage->color = kStartDim;
    SetActive(false);
}

void GameStartOverPopup::Connect(engine::Button* button, engine::Callback<> action) {
    // Clearing first keeps one action per button, so setting an action again replaces the old one
    // instead of running both on a tap.
    button->RemoveAllListeners();
    button->AddListener([this, action = std::move(action)] {
        ON_PLAY_EFFECT_SOUND("normal_click");
        action();
    });
}

void GameStartOverPopup::SetStartAction(engine::Callback<> start) {
    Connect(startButton, std::move(start));
}

void GameStartOverPopup::SetRetryAction(engine::Callback<> retry) {
    Connect(retryButton, std::move(retry));
}

void GameStartOverPopup::SetGameStartInstructionText(GameType gameType) {
    startInstructionText->text =
        gameType == GameType::GAME04 || gameType == GameType::GAME05
            ? "Drag your finger across the letters to complete the word."
            : "Tap left or right to move the \ncharacter under the correct word/letter.";
}

void GameStartOverPopup::ShowStartPopup() {
    SetActive(true);
    startPopup->SetActive(true);
    bgImage->color = kStartDim;
    StartRoutine(CoPlayStartEffectSound());
}

engine::Routine GameStartOverPopup::CoPlayStartEffectSound() {
    co_await engine::Seconds(0.5f);
    ON_PLAY_EFFECT_SOUND("gamestart");
}

void GameStartOverPopup::HideStartPopup() {
    startPopup->SetActive(false);
    SetActive(false);
}

// Leaves the start panel alone, so HideStartPopup must have run before this or both panels would
// stand on the same dimmed background.
void GameStartOverPopup::ShowGameOverPopup() {
    SetActive(true);
    overPopup->SetActive(true);
    bgImage->color = kEndDim;
    ON_PLAY_EFFECT_SOUND("mission_clear");
}

void GameStartOverPopup::HideGameOverPopup() {
    overPopup->SetActive(false);
    SetActive(false);
}

void GameDisplayCorrect::Initialize() {
    Hide();
}

// The mark stays up after showWaitTime; endShowAction runs then and has to call Hide if the mark
// should go.
void GameDisplayCorrect::Show(bool isCorrect, engine::Callback<> endShowAction) {
    displayImage->text = isCorrect ? "\xE2\xAD\x95" : "\xE2\x9D\x8C";  // circle, cross
    ON_END_SHOW = std::move(endShowAction);
    SetActive(true);
    ON_PLAY_EFFECT_SOUND(isCorrect ? "correct" : "wrong");
    StartRoutine(CoShow());
}

engine::Routine GameDisplayCorrect::CoShow() {
    co_await engine::Seconds(showWaitTime);
    ON_END_SHOW();
}

void GameDisplayCorrect::Hide() {
    SetActive(false);
}

void ProgressStepComponent::Initialize(int max) {
    // Drops the dots of an earlier call, so the row can be rebuilt with another count.
    DestroyObj();
    // Centres the row on this node: 5 steps are 5 * 70 + 4 * 24 = 446 wide, so the dots sit at x =
    // -188, -94, 0, 94 and 188.
    const float width = static_cast<float>(max) * kStepSize + static_cast<float>(max - 1) * kStepGap;
    for (int i = 0; i < max; ++i) {
        auto* step = AddChild<engine::Image>(fmt::format("stepIcon{}", i));
        step->sprite = UiArt::Load("dot");
        step->raycastTarget = false;
        step->SetSizeDelta({kStepSize, kStepSize});
        step->SetAnchoredPosition(
            {-width / 2 + kStepSize / 2 + static_cast<float>(i) * (kStepSize + kStepGap), 0});
        progressImages.push_back(step);
    }
    SetProgress(0);
}

void ProgressStepComponent::SetProgress(int current) {
    // `current` counts finished steps: 2 lights dots 0 and 1. Zero or less lights none, and a
    // value past the end lights the whole row.
    for (size_t i = 0; i < progressImages.size(); ++i)
        progressImages[i]->color = static_cast<int>(i) < current ? kReached : kNotReached;
}

void ProgressStepComponent::DestroyObj() {
    for (engine::Image* image : progressImages) image->Destroy();
    progressImages.clear();
}

}  // namespace grid_stand_in
