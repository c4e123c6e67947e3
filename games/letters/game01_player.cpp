/*
 * Starts the tweens and sets the animator states that move the letters game's character and show
 * its mood.
 */
#include "games/letters/game01_player.h"

void Game01Player::Initialize() {
    localPosition = INIT_POSITION;
    Normal();
}

void Game01Player::Normal() {
    // A mood countdown still running would later overwrite idle with STATE_NONE.
    StopRoutine(moodRoutine);
    moodRoutine = {};
    charAnimator->SetInteger("state", STATE_IDLE);
}

void Game01Player::Correct() {
    SetMood(STATE_CORRECT);
}

void Game01Player::Wrong() {
    SetMood(STATE_WRONG);
}

void Game01Player::SetMood(int state) {
    charAnimator->SetInteger("state", state);
    // Dropping the earlier countdown gives a repeated mood its full 0.6 seconds before
    // CoBackToNone sets STATE_NONE.
    StopRoutine(moodRoutine);
    moodRoutine = StartRoutine(CoBackToNone());
}

engine::Routine Game01Player::CoBackToNone() {
    co_await engine::Seconds(MOOD_SECONDS);
    charAnimator->SetInteger("state", STATE_NONE);
}

void Game01Player::GoToTargetPoint(engine::Vec2 target, MoveDirection direction) {
    Stop();
    localScale.x = direction == MoveDirection::LEFT ? -1.0f : 1.0f;
    tween = engine::Tweens::MoveLocal(this, target, STEP_SECONDS);
}

void Game01Player::Stop() {
    tween.Kill();
    tween = {};
}
