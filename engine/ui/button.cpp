/*
 * Runs click listeners and tracks whether the button is held. Pointer down sets pressed_, up and
 * exit clear it, and the tint and the sprite are derived from it on request, so nothing has to be
 * restored after a press.
 */
#include "engine/ui/button.h"

#include <algorithm>

namespace engine {

Button::ListenerId Button::AddListener(std::function<void()> listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    // Ids count up and are not reused, so an old id cannot remove a newer listener.
    return nextId_++;
}

void Button::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = interactable;
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Button::OnPointerExit(const PointerEvent&) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!interactable || !ActiveInHierarchy()) return;
    // A listener may change the list (or switch the button off): run the ones there were.
    std::vector<Listener> calls = listeners_;
    // The copy also keeps a function alive while it runs, even if it removes its own listener.
    for (const Listener& listener : calls) {
        if (listener.call) listener.call();
    }
}

Color Button::StateTint() const {
    if (!interactable) return disabledTint;
    // A pressed sprite already shows the press, so it is drawn without the darker tint.
    return pressed_ && !pressedSprite ? pressedTint : Color::White();
}

Texture* Button::ShownSprite() const {
    return pressed_ && pressedSprite ? pressedSprite.get() : Image::ShownSprite();
}

}  // namespace engine
