// The ripples of the pond: each ripple's animation runs at its own pace, so they never pulse
// together.
#pragma once

#include "engine/ui/ui_node.h"

class Game07WaterWave : public engine::UINode {
public:
    const char* ClassName() const override { return "Game07WaterWave"; }

    static constexpr float MIN_SPEED = 0.5f;
    static constexpr float MAX_SPEED = 1.2f;

protected:
    void Awake() override;

private:
    friend struct Game07MainLayout;
    engine::UINode* bgGroup = nullptr;
};
