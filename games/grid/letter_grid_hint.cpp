/*
 * Lifts the cover on a tap and brings it back after a delay. OnClickHint hides it, starts the
 * timer on the owner node and then tells the game. The timer runs under the name HINT_REINIT,
 * which lets ForcedHide cancel it.
 */
#include "games/grid/letter_grid_hint.h"

void LetterGridHint::Initialize(engine::Callback<> hintAction, engine::Node* owner) {
    ON_CLICK_HINT = std::move(hintAction);
    monoBehaviour = owner;
    hintButton->RemoveAllListeners();
    hintButton->AddListener([this] { OnClickHint(); });
    Show();
}

void LetterGridHint::SetWidth(float width) {
    SetSizeDelta({width, SizeDelta().y});
}

void LetterGridHint::SetPosition(engine::Vec2 position) {
    SetAnchoredPosition(position);
}

void LetterGridHint::Show() {
    SetActive(true);
}

void LetterGridHint::Hide() {
    SetActive(false);
}

void LetterGridHint::ForcedHide() {
    // Without this stop, a pending timer would put the cover back over a word already found.
    if (monoBehaviour) monoBehaviour->StopRoutine(HINT_REINIT);
    Hide();
}

void LetterGridHint::DelayShow() {
    if (!monoBehaviour) return;
    monoBehaviour->StopRoutine(HINT_REINIT);
    monoBehaviour->StartRoutine(std::string(HINT_REINIT), CoDelayShow(std::string(HINT_REINIT)));
}

void LetterGridHint::OnClickHint() {
    Hide();
    DelayShow();
    ON_CLICK_HINT();
}

engine::Routine LetterGridHint::CoDelayShow(std::string tag) {
    co_await engine::Seconds(hintShowDelayT);
    if (tag == HINT_REINIT) Show();
}
