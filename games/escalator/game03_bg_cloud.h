// A cloud that drifts across the escalator game's sky, again and again at a random height.
#pragma once

#include "engine/core/tween.h"
#include "engine/ui/image.h"

class Game03BgCloud : public engine::Image {
public:
    Game03BgCloud() : Image("Game03BgCloud") {}
    const char* ClassName() const override { return "Game03BgCloud"; }

    static constexpr float spdMin = 100;
    static constexpr float spdMax = 150;
    static constexpr int HEIGHT_MIN = 370;
    static constexpr int HEIGHT_MAX = 500;  // exclusive

    void Initialize();
    // Drifts to the far side unless a drift runs; then starts over from the near side.
    void Move();

protected:
    void Awake() override { rememberedX = localPosition.x; }
    // The layout lets its clouds drift from the start.
    void OnEnable() override;
    void OnDisable() override;

private:
    float rememberedX = 0;
    float startX = 0;
    float targetX = 0;
    float spdX = spdMax;
    float gapT = 0;
    engine::Tween moveTween;
};
