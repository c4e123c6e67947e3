/*
 * Keeps a cell's lock flag, its field's editability and its colours in step by sending every lock
 * change through ShowLock. Clicks go on through Lock or Unlock, which also call back. The child
 * nodes must be set before Initialize, which uses them at once.
 */
#include "tools/crossword_component.h"

namespace {
constexpr engine::Color kUnlocked = engine::Color::White();
constexpr engine::Color kLocked = engine::Color::Black();
// A locked letter stands out on its cell too, not only on the small lock button.
constexpr engine::Color kOpenCell = engine::Color::FromRGBA8(0xEA, 0xF2, 0xFF);
constexpr engine::Color kLockedCell = engine::Color::FromRGBA8(0xFF, 0xE8, 0x9A);
}  // namespace

void CrosswordComponent::Initialize() {
    // The button is an image itself, so it takes the lock colour when there is no separate one.
    if (!lockImage) lockImage = lockButton;
    // A second Initialize would otherwise leave two listeners, and one click would lock and unlock
    // again.
    lockButton->RemoveAllListeners();
    lockButton->AddListener([this] { OnClickLock(); });
    inputText->ON_VALUE_CHANGED = [this](const std::string&) { ON_CHANGE_WORD(this); };
    ShowCell("", false, GetActive());
}

const std::string& CrosswordComponent::GetWord() const {
    return inputText->text;
}

void CrosswordComponent::SetWord(const std::string& word) {
    inputText->text = word;
}

void CrosswordComponent::Lock() {
    // Set before the callback, so a listener already sees the new state.
    ShowLock(true);
    ON_LOCK(this);
}

void CrosswordComponent::Unlock() {
    ShowLock(false);
    ON_UNLOCK(this);
}

void CrosswordComponent::OnClickLock() {
    if (isLock) {
        Unlock();
    } else {
        Lock();
    }
}

void CrosswordComponent::ShowCell(const std::string& word, bool locked, bool active) {
    SetWord(word);
    ShowLock(locked);
    SetActive(active);
}

void CrosswordComponent::ShowLock(bool locked) {
    isLock = locked;
    inputText->editable = !locked;
    lockImage->color = locked ? kLocked : kUnlocked;
    inputText->color = locked ? kLockedCell : kOpenCell;
}

void CrosswordComponent::Resize(float side) {
    inputText->textComponent->fontSize = side * 0.6f;
    // For a side of 100 the letter is 60, the button 30, its offset -18 on both axes and its dip
    // 1.8.
    const float button = side * 0.3f;
    lockButton->SetSizeDelta({button, button});
    lockButton->SetAnchoredPosition({-button * 0.6f, -button * 0.6f});
    lockButton->pressDip = button * 0.06f;
}
