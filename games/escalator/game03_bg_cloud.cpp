/*
 * Each crossing is one tween whose completion puts the cloud back at the near edge, draws a new
 * height and duration, and calls Move again.
 */
#include "games/escalator/game03_bg_cloud.h"

#include "engine/core/random.h"
#include "engine/ui/canvas_scaler.h"

namespace {

constexpr float kScreenWidth = engine::kReferenceResolution.x;

}  // namespace

void Game03BgCloud::Initialize() {
    const float halfWidth = Size().x / 2;
    startX = -(kScreenWidth / 2) - halfWidth;
    targetX = kScreenWidth * 0.5f + halfWidth;
    localPosition.x = rememberedX;
    spdX = engine::Random::Shared().Range(spdMin, spdMax);
    // The first crossing starts part way: it takes only the time of what is left.
    gapT = spdX * (kScreenWidth * 0.5f + localPosition.x) / kScreenWidth;
}

void Game03BgCloud::Move() {
    if (moveTween.IsActive()) return;
    moveTween = engine::Tweens::MoveLocalX(this, targetX, spdX - gapT).OnComplete([this] {
        gapT = 0;
        localPosition = {startX, static_cast<float>(engine::Random::Shared().Range(HEIGHT_MIN, HEIGHT_MAX))};
        spdX = engine::Random::Shared().Range(spdMin, spdMax);
        // Move returns while a tween is active, so the handle is cleared first.
        moveTween = {};
        Move();
    });
}

void Game03BgCloud::OnEnable() {
    Initialize();
    Move();
}

void Game03BgCloud::OnDisable() {
    moveTween.Kill();
    moveTween = {};
}
