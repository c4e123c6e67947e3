// The car: a body with gravity that jumps by a force on every tap and meets the items.
#pragma once

#include "engine/core/tween.h"
#include "engine/physics/physics_body.h"

namespace engine {
class UINode;
}

class Game08PlayerController : public engine::PhysicsBody {
public:
    static constexpr float ROCK_ANGLE = 5;
    static constexpr float ROCK_SECONDS = 0.3f;

    Game08PlayerController();
    const char* ClassName() const override { return "Game08PlayerController"; }

    // Back on its place at rest, simulated, rocking.
    void Initialize();
    // A fresh jump: the velocity goes to zero and the jump force acts for one step.
    void Jump();

    engine::Vec2 JumpVector() const { return jumpVector; }

    // Pixels per world unit of the road: forces given in road units act alike on every screen.
    float forceScale = 1;

protected:
    void Awake() override;
    // The rocking loops for ever: it ends with the game, not with the app.
    void OnDisable() override;

private:
    friend struct Game08MainLayout;
    void LoadJumpVector();
    void OnContactBegin(const engine::Contact& contact);

    engine::Vec2 jumpVector;
    engine::Vec2 initVector;
    engine::UINode* characterImageObj = nullptr;
    engine::Tween rockTween;
};
