// The character of the escalator game: a child in a little car that drives in to the foot of
// the escalators, rides the chosen one away and comes back for the next question.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "engine/world/animator.h"

class Game03Main;
class Game03QuestionBox;

class Game03Player : public engine::UINode {
public:
    Game03Player() : UINode("player") {}
    const char* ClassName() const override { return "Game03Player"; }

    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_BACK = 2;
    static constexpr int FRONT_ORDER = 4;
    static constexpr int BEHIND_ORDER = 1;
    static constexpr int maxPathIndex = 4;
    static constexpr engine::Vec2 startPositionVector{0, -514};
    static constexpr float DRIVE_IN_SECONDS = 1;
    static constexpr float RIDE_SCALE = 0.85f;
    static constexpr float RIDE_SCALE_SECONDS = 2;
    static constexpr float STATE_SECONDS = 1;
    static constexpr std::array<float, maxPathIndex> LEG_SECONDS = {0.5f, 0.5f, 0.5f, 1.0f};

    void Initialize();
    void GoToStartPosition();
    void TurnLeft();
    void TurnRight();
    void OnClickLeftButton();
    void OnClickRightButton();
    void Rest();
    void SetPosition(engine::Vec2 position) { localPosition = position; }
    void SetCharAnimationState(int state);
    // 4: in front of the scene; 1: behind its front piece (the right path's last leg).
    void SetSortingOrder(int order);

    int SortingOrder() const { return sortingOrder; }
    int State() const { return charAnimator->GetInteger("state"); }
    const std::string& SelectBtn() const { return selectBtn; }

protected:
    void OnDisable() override;

private:
    friend struct Game03MainLayout;

    void Ride();
    void MoveToPathPoint();
    void OnCompleteStartPosition();
    void OnCompleteMovement();
    void PlaceAtInit();
    engine::Routine CoResetState();

    Game03Main* gameGrp = nullptr;
    Game03QuestionBox* questionBox = nullptr;
    engine::Animator* charAnimator = nullptr;
    engine::Image* charImage = nullptr;
    engine::UINode* frontLayer = nullptr;  // the character's parent when drawn in front
    engine::UINode* backLayer = nullptr;   // its parent when drawn behind the front piece
    int sortingOrder = FRONT_ORDER;
    engine::Vec2 initPositionVector;
    std::array<engine::Vec2, maxPathIndex> leftPath{};
    std::array<engine::Vec2, maxPathIndex> rightPath{};
    const std::array<engine::Vec2, maxPathIndex>* path = &leftPath;
    std::string selectBtn;
    int pathIndex = 0;
    engine::Tween moveTween;
    engine::Tween scaleTween;
    engine::RoutineHandle stateRoutine;
};
