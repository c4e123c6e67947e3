// Mouse and touch as one pointer, and the back key (Escape, Android's AC_BACK). The state covers
// the current frame: the frame loop calls BeginFrame, then HandleEvent for each SDL event.
// Positions are screen pixels with the origin at the bottom left, y up. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

class Input {
public:
    // This frame's edges: pressed, released; held stays true between them.
    static bool PointerDown() { return state_.down; }
    static bool PointerHeld() { return state_.held; }
    static bool PointerUp() { return state_.up; }
    static Vec2 PointerPosition() { return state_.position; }
    // Fingers on the screen now (the mouse counts as one while its button is held).
    static int TouchCount() { return state_.touches; }
    static bool BackKeyReleased() { return state_.backReleased; }

    // Off: the finger that went down first drives the pointer and others are ignored until it
    // lifts. On: every finger presses and releases; the pointer follows the latest one.
    static void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
    static bool MultiTouch() { return multiTouch_; }

    // For automation: applied at the start of the next frame, as real events would be.
    static void InjectPress(Vec2 position);
    static void InjectMove(Vec2 position);
    static void InjectRelease(Vec2 position);
    static void InjectBackKey();

    // Frame loop: clears the edges, then applies injected input.
    static void BeginFrame();
    // Frame loop: one SDL event. `window` is the window's size in its own units, `pixels` the
    // drawing surface's size (they differ on high-density displays).
    static void HandleEvent(const SDL_Event& event, Vec2 window, Vec2 pixels);
    // Forgets everything (restart, tests).
    static void Reset();

private:
    enum class Action : uint8_t { Press, Move, Release, Back };
    struct Injected {
        Action action;
        Vec2 position;
    };
    struct State {
        bool down = false;
        bool held = false;
        bool up = false;
        bool backReleased = false;
        Vec2 position;
        int touches = 0;
        int64_t finger = -1;  // the finger that drives the pointer, -1 for none or the mouse
    };

    static void Inject(Injected input);
    static void Press(Vec2 position, int64_t finger);
    static void Move(Vec2 position, int64_t finger);
    static void Release(Vec2 position, int64_t finger);

    static constexpr int kMaxInjected = 64;
    static State state_;
    static bool multiTouch_;
    static Injected injected_[kMaxInjected];
    static int injectedCount_;
};

}  // namespace engine
