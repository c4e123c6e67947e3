/*
 * Folds SDL mouse, touch and key events, together with queued injected input, into one static
 * pointer state and a back-key flag. Press, Move and Release hold the rules for which finger
 * drives the pointer. HandleEvent converts coordinates before calling them, while injected
 * positions go in as they are. BeginFrame has to run before a frame's events, because it clears
 * the edges those events set.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/logger.h"

namespace engine {
namespace {

// Differs from -1, which marks that nothing drives the pointer, so a held mouse button counts as a
// driver in state_.finger.
constexpr int64_t kMouse = -2;

}  // namespace

Input::State Input::state_;
bool Input::multiTouch_ = true;
Input::Injected Input::injected_[kMaxInjected];
int Input::injectedCount_ = 0;

void Input::Press(Vec2 position, int64_t finger) {
    ++state_.touches;
    // With multi-touch off, a second finger is counted in touches but changes neither the edges
    // nor the position.
    if (!multiTouch_ && state_.finger != -1) return;
    state_.finger = finger;
    state_.position = position;
    state_.down = true;
    state_.held = true;
}

void Input::Move(Vec2 position, int64_t finger) {
    const bool hovering = finger == kMouse && !state_.held;
    // With fingers 1 and 2 down, lifting 2 leaves held true and finger at -1; the next finger to
    // move takes over.
    const bool adopts = multiTouch_ && state_.held && state_.finger == -1;  // the latest finger lifted
    if (adopts) state_.finger = finger;
    if (hovering || finger == state_.finger) state_.position = position;
}

void Input::Release(Vec2 position, int64_t finger) {
    // Clamped because a release can come without its press, for instance when Reset ran while a
    // button was down.
    state_.touches = std::max(0, state_.touches - 1);
    // With multi-touch on, any finger's release gives an up edge during a hold; with it off, only
    // the driver's does.
    const bool counts = multiTouch_ ? state_.held : finger == state_.finger;
    if (!counts) return;
    state_.position = position;
    state_.up = true;
    // With multi-touch off, the driver's release ends the hold even if ignored fingers are still
    // on the screen.
    state_.held = multiTouch_ && state_.touches > 0;
    if (finger == state_.finger || !state_.held) state_.finger = -1;
}

void Input::BeginFrame() {
    state_.down = false;
    state_.up = false;
    state_.backReleased = false;
    // Replayed in queue order, so a press and a release injected together set both edges in one
    // frame.
    for (int i = 0; i < injectedCount_; ++i) {
        const Injected& input = injected_[i];
        switch (input.action) {
            case Action::Press:
                Press(input.position, kMouse);
                break;
            case Action::Move:
                Move(input.position, kMouse);
                break;
            case Action::Release:
                Release(input.position, kMouse);
                break;
            case Action::Back:
                state_.backReleased = true;
                break;
        }
    }
    injectedCount_ = 0;
}

void Input::HandleEvent(const SDL_Event& event, Vec2 window, Vec2 pixels) {
    // A zero window size gives a factor of 1 instead of a division by zero.
    const float sx = window.x > 0 ? pixels.x / window.x : 1, sy = window.y > 0 ? pixels.y / window.y : 1;
    // SDL counts y down from the top: y 50 at scale 2 on a 1200-pixel surface becomes 1200 - 100 =
    // 1100.
    auto fromWindow = [&](int x, int y) { return Vec2{x * sx, pixels.y - y * sy}; };
    auto fromTouch = [&](float x, float y) { return Vec2{x * pixels.x, (1 - y) * pixels.y}; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events: take them once, as touches.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Press(fromWindow(event.button.x, event.button.y), kMouse);
            } else {
                Release(fromWindow(event.button.x, event.button.y), kMouse);
            }
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Move(fromWindow(event.motion.x, event.motion.y), kMouse);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The reverse case of the synthetic mouse events: a touch made from the mouse would
            // count the same press twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const Vec2 position = fromTouch(event.tfinger.x, event.tfinger.y);
            const int64_t finger = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) Press(position, finger);
            if (event.type == SDL_FINGERUP) Release(position, finger);
            if (event.type == SDL_FINGERMOTION) Move(position, finger);
            return;
        }
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                state_.backReleased = true;
            }
            return;
        default:
            return;
    }
}

void Input::InjectPress(Vec2 position) {
    Inject({Action::Press, position});
}
void Input::InjectMove(Vec2 position) {
    Inject({Action::Move, position});
}
void Input::InjectRelease(Vec2 position) {
    Inject({Action::Release, position});
}
void Input::InjectBackKey() {
    Inject({Action::Back, {}});
}

void Input::Inject(Injected input) {
    if (injectedCount_ == kMaxInjected) {
        Logger::Error("Input: too much injected input in one frame; dropped");
        return;
    }
    injected_[injectedCount_++] = input;
}

void Input::Reset() {
    state_ = State{};
    injectedCount_ = 0;
    multiTouch_ = true;
}

}  // namespace engine
