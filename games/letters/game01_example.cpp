/*
 * Shows a letter and lets it fall by a tween, telling its owner through callbacks when the fall
 * starts and ends.
 */
#include "games/letters/game01_example.h"

void Game01Example::Initialize(std::string example) {
    exampleString = std::move(example);
    examText->text = exampleString;
}

void Game01Example::Stop() {
    tween.Kill();
    tween = {};
}

void Game01Example::Move(engine::Vec2 target, float speed, float delay) {
    Stop();
    tween = engine::Tweens::MoveLocal(this, target, speed)
                .Delay(delay)
                .OnStart([this] { ON_START_MOVE(this); })
                .OnComplete([this] {
                    // Dropped before the callback, which may call Move again; afterwards it would
                    // discard the new fall.
                    tween = {};
                    ON_COMPELTE_MOVE(this);
                });
}
