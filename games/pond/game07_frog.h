// The frog of the sentence pond: sits on the start bank, hops along a queue of points (world
// units of the camera that shows the canvas), and shows its mood by the animator's "state".
#pragma once

#include <deque>
#include <span>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "engine/world/animator.h"

namespace engine {
class Camera;
}

class Game07Frog : public engine::UINode {
public:
    const char* ClassName() const override { return "Game07Frog"; }

    static constexpr const char* ANI_STATE_KEY = "state";
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_CORRECT = 1;
    static constexpr int STATE_WRONG = 2;
    static constexpr float HOP_TIME = 0.5f;
    static constexpr float CHEER_TIME = 0.3f;
    static constexpr float HOP_SCALE = 1.18f;  // the frog's size at the top of a hop

    engine::Callback<> END_MOVE_PATH;
    // The camera whose world the hop points are in.
    engine::Camera* worldCamera = nullptr;

    void Initialize();
    void SetInitPosition();
    void Normal();
    void Correct();
    void Wrong();
    void MovePath(std::span<const engine::Vec2> points, engine::Vec2 lastPoint);
    void Stop();

    // The frog's place, in the camera's world.
    engine::Vec2 WorldPoint() const;
    engine::Vec2 initPosVector{-523, 416};
    engine::Vec2 lastPosVector{871, -153};
    int State() const { return frogAnimator->GetInteger(ANI_STATE_KEY); }
    bool IsMoving() const;

private:
    friend struct Game07MainLayout;
    void Move(engine::Vec2 point);
    void EndMove();
    engine::Vec2 ToScreen(engine::Vec2 world) const;

    engine::Animator* frogAnimator = nullptr;
    engine::Image* frogImage = nullptr;
    engine::Vec2 jumpVector;
    std::deque<engine::Vec2> movePointList;
};
