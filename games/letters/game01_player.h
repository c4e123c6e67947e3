// The character of the falling letters game: walks left and right in steps, facing its way, and
// shows idle, correct and wrong through its animator's "state".
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "engine/world/animator.h"
#include "model/enums.h"

class Game01Player : public engine::UINode {
public:
    Game01Player() : UINode("player") {}
    const char* ClassName() const override { return "Game01Player"; }

    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_CORRECT = 2;
    static constexpr int STATE_WRONG = 3;
    static constexpr engine::Vec2 INIT_POSITION{0, -180};
    static constexpr float STEP_SECONDS = 0.3f;
    static constexpr float MOOD_SECONDS = 0.6f;

    // May catch a letter.
    bool isNormal = true;

    void Initialize();
    void Normal();
    void Correct();
    void Wrong();
    void GoToTargetPoint(engine::Vec2 target, MoveDirection direction);
    void Stop();
    engine::Vec2 GetPosition() const { return localPosition; }
    int State() const { return charAnimator->GetInteger("state"); }

private:
    friend struct Game01MainLayout;

    void SetMood(int state);
    engine::Routine CoBackToNone();

    engine::Animator* charAnimator = nullptr;
    engine::Image* charImage = nullptr;
    engine::Tween tween;
    engine::RoutineHandle moodRoutine;
};
