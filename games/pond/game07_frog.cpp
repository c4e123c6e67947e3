/*
 * Moves the frog by tweens and switches its animator state. MovePath queues points, Move takes one
 * off and starts a hop, and EndMove starts the next hop or, once the queue is empty, fires
 * END_MOVE_PATH. Points are in camera world units and are turned into screen points just before a
 * tween gets them.
 */
#include "games/pond/game07_frog.h"

#include "engine/core/tween.h"
#include "engine/world/camera.h"

void Game07Frog::Initialize() {
    SetInitPosition();
    Normal();
}

void Game07Frog::SetInitPosition() {
    // A tween still running would overwrite the position and scale set below.
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(frogImage);
    frogImage->localScale = {1, 1};
    SetAnchoredPosition(initPosVector);
}

void Game07Frog::Normal() {
    frogAnimator->SetInteger(ANI_STATE_KEY, STATE_IDLE);
}

void Game07Frog::Correct() {
    frogAnimator->SetInteger(ANI_STATE_KEY, STATE_CORRECT);
    jumpVector = WorldPoint() + engine::Vec2{0, 1};
    engine::Tweens::MoveWorld(this, ToScreen(jumpVector), CHEER_TIME).Loops(3, engine::LoopType::Yoyo);
}

void Game07Frog::Wrong() {
    frogAnimator->SetInteger(ANI_STATE_KEY, STATE_WRONG);
}

// The last point is always queued, so front() is valid even when points is empty.
void Game07Frog::MovePath(std::span<const engine::Vec2> points, engine::Vec2 lastPoint) {
    movePointList.insert(movePointList.end(), points.begin(), points.end());
    movePointList.push_back(lastPoint);
    Move(movePointList.front());
}

void Game07Frog::Move(engine::Vec2 point) {
    // The point was passed by value, so it outlives its queue entry.
    movePointList.pop_front();
    engine::Tweens::MoveWorld(this, ToScreen(point), HOP_TIME).OnComplete([this] { EndMove(); });
    // Up and down again on the way: a hop rather than a glide.
    engine::Tweens::Scale(frogImage, HOP_SCALE, HOP_TIME / 2)
        .Ease(engine::Ease::OutQuad)
        .Loops(2, engine::LoopType::Yoyo);
}

void Game07Frog::EndMove() {
    if (!movePointList.empty()) {
        Move(movePointList.front());
        return;
    }
    END_MOVE_PATH();
}

// Leaves the frog where it stands, and END_MOVE_PATH must be set again before the next path.
void Game07Frog::Stop() {
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(frogImage);
    frogImage->localScale = {1, 1};
    movePointList.clear();
    END_MOVE_PATH.Reset();
}

// Also true during the cheer of Correct, which moves the same node.
bool Game07Frog::IsMoving() const {
    return engine::TweenManager::IsTweening(this);
}

engine::Vec2 Game07Frog::WorldPoint() const {
    return worldCamera ? worldCamera->ScreenToWorld(WorldPosition()) : WorldPosition();
}

engine::Vec2 Game07Frog::ToScreen(engine::Vec2 world) const {
    return worldCamera ? worldCamera->WorldToScreen(world) : world;
}
