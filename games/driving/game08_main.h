// The word driving game (GAME02): a car on an endless road jumps into the floating item that
// carries the word the question box asks for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/ui/pointer_event.h"
#include "games/game02/game02_screen.h"

class Game08BackGroundController;
class Game08CameraController;
class Game08PlayerController;

class Game08Main : public Game02Screen, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    // Live for the whole process, shared by every opening of the game.
    static inline float GAME_SPEED = 4.0f;
    static inline int JUMP_VECTOR_X = 0;
    static inline int JUMP_VECTOR_Y = 5000;
    static inline bool IS_SET_JUMP_VECTOR = false;
    static inline bool IS_START_GAME = false;
    static inline bool IS_PAUSE_GAME = false;
    static constexpr float DEFALUT_CAMERA_ASPECT = 1.777778f;
    static constexpr std::string_view PLAYER_TAG = "Player";
    static constexpr std::string_view BLOCK_TAG = "Block";
    static constexpr std::string_view ITEM_TAG = "Item";
    static inline engine::Callback<const std::string&> ON_CHECK_EXAMPLE;
    static inline engine::Callback<> ON_JUMP_PLAYER;

    static constexpr std::string_view JUMP_SOUND = "game08_jump";
    // The road's physics: metres of Box2D per road unit, and gravity in road units.
    static constexpr float UNITS_PER_METER = 100;
    static constexpr float GRAVITY = 2500;

    Game08Main() : Game02Screen("Game08Main") {}
    const char* ClassName() const override { return "Game08Main"; }

    // Scales the jump force by the screen's aspect against 16:9, once per process.
    static void ScaleJumpVector(float cameraAspect);

    // The unit's GAME02 record, the book's pictures, the sounds and the camera the road is sized for.
    void Open(const WordGameOpening& opening) override;
    void Initialize() override;
    void StartGame() override;
    void RetryGame() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent&) override {}
    void CheckExmaple(const std::string& word);
    void OnClickPassButton() override;

    const std::vector<std::string>& ExampleStrings() const { return exampleStrings; }
    Game08PlayerController* Player() const { return playerController; }
    const std::vector<Game08BackGroundController*>& BackGrounds() const { return backGroundObjs; }

protected:
    void Update() override;

private:
    friend struct Game08MainLayout;

    void InitailizeExamples();
    // Sets up the current step and its candidates, skipping the questions the record cannot
    // ask; false when none is left.
    bool PrepareQuestion();
    void SetBackgroundItemsWhenStartStep();
    void ContinueAfterWrongAnswer() override;
    void NextStep() override;
    void EndStep();
    void CloseGame() override;
    void JumpPlayer();
    void SyncPhysicsScale();
    engine::Routine CoUpdate();

    // Layout.
    std::vector<Game08BackGroundController*> backGroundObjs;
    Game08PlayerController* playerController = nullptr;
    Game08CameraController* cameraController = nullptr;
    engine::UINode* roadSpace = nullptr;  // the road's units: the physics scale follows its size on screen

    const float maxDestPosX = 5120;
    const float backGroundObjTerm = 640;
    const float exampleDistance = 640;
    float bgUpdateTime = 0.05f;

    std::vector<std::string> exampleStrings;

    int exampleIndex = 0;
    int backGroundIndex = 1;
    int backGroundObjIndex = 0;
    int lastBackgroundObjIndex = 0;
    float passedTime = 0;
    float destPosX = 0;
    bool isStartStep = false;
    float physicsScale = 0;

    engine::RoutineHandle updateRoutine;
};
