/*
 * Drives the road as a ring of reused panels and judges the words met on it. Initialize fills the
 * static callbacks and sets the physics scale; StartGame starts CoUpdate, which scrolls the road
 * and moves passed panels to the far end with the next word. A touched item comes back through
 * ON_CHECK_EXAMPLE to CheckExmaple, which pauses the road until ContinueAfterWrongAnswer or
 * NextStep. IS_PAUSE_GAME holds the road still without ending the routine, and isStartStep tells
 * the routine to lay out a new question's words.
 */
#include "games/driving/game08_main.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/world/camera.h"
#include "games/driving/game08_back_ground_controller.h"
#include "games/driving/game08_camera_controller.h"
#include "games/driving/game08_item_controller.h"
#include "games/driving/game08_player_controller.h"

// The statics are overwritten with their scaled values, so a second run would scale them twice;
// the flag prevents that. A 4:3 screen takes 1.333333 / 1.777778 of 5000, floored to 3749.
void Game08Main::ScaleJumpVector(float cameraAspect) {
    if (IS_SET_JUMP_VECTOR) return;
    const float f = cameraAspect / DEFALUT_CAMERA_ASPECT;
    JUMP_VECTOR_X = static_cast<int>(std::floor(f * static_cast<float>(JUMP_VECTOR_X)));
    JUMP_VECTOR_Y = static_cast<int>(std::floor(f * static_cast<float>(JUMP_VECTOR_Y)));
    IS_SET_JUMP_VECTOR = true;
}

void Game08Main::Open(const WordGameOpening& opening) {
    Game02Screen::Open(opening);
    if (recordReadable && opening.mainCamera) cameraController->gameCamera = opening.mainCamera;
}

void Game08Main::Initialize() {
    IS_PAUSE_GAME = false;
    backGroundIndex = 1;
    backGroundObjIndex = 0;
    passedTime = 0;
    exampleIndex = 0;

    // The camera must be settled before CameraAspect is asked; one already set, as by Open, wins
    // over the main camera.
    if (!cameraController->gameCamera) cameraController->gameCamera = engine::Camera::Main();
    ScaleJumpVector(cameraController->CameraAspect());
    bgUpdateTime = 0.05f;

    ON_CHECK_EXAMPLE = [this](const std::string& word) { CheckExmaple(word); };
    ON_JUMP_PLAYER = [this] { JumpPlayer(); };

    for (Game08BackGroundController* panel : backGroundObjs) panel->Initialize();
    cameraController->Initialize();
    SyncPhysicsScale();
    playerController->Initialize();

    OpenSteps();
    InitailizeExamples();
    OpenFrame();
}

void Game08Main::StartGame() {
    frame.startOverPopup->HideStartPopup();
    IS_START_GAME = true;
    isCorrect = false;
    // A second start must not leave two loops scrolling the same road. IS_START_GAME is set before
    // the new loop starts because CoUpdate runs while it holds.
    StopRoutine(updateRoutine);
    updateRoutine = StartRoutine(CoUpdate());
    StartBgm();
    // A record with nothing to ask ends at once rather than leave the child on an empty road.
    if (!hasQuestion) EndStep();
}

void Game08Main::RetryGame() {
    RestartSteps();
    exampleStrings.clear();
    InitailizeExamples();
    // Road and routine are not restarted: the paused loop goes on from where it stood and lays out
    // the new words on its next pass.
    isStartStep = true;
    IS_PAUSE_GAME = false;
    StartBgm();
    if (!hasQuestion) EndStep();
}

void Game08Main::OnPointerDown(const engine::PointerEvent&) {
    if (IS_START_GAME) playerController->Jump();
}

void Game08Main::JumpPlayer() {
    PlayEffectSound(JUMP_SOUND);
}

void Game08Main::InitailizeExamples() {
    questions.InitailizeExamples(engine::Random::Shared());
    hasQuestion = PrepareQuestion();
}

bool Game08Main::PrepareQuestion() {
    std::vector<std::string> candidates;
    if (!AskFirstAskableStep(candidates)) return false;
    exampleStrings = Game02Examples::Shuffled(std::move(candidates), engine::Random::Shared());
    return true;
}

engine::Routine Game08Main::CoUpdate() {
    int distanceFactor = 1;
    isStartStep = true;
    lastBackgroundObjIndex = 0;
    const int panels = static_cast<int>(backGroundObjs.size());
    while (IS_START_GAME) {
        if (IS_PAUSE_GAME) {
            // Without this yield the paused loop would spin for ever inside one frame.
            co_await engine::NextFrame();
            continue;
        }
        if (isStartStep) SetBackgroundItemsWhenStartStep();
        cameraController->MoveToLeft();
        destPosX = cameraController->DestVector().x;
        passedTime += engine::Time::DeltaTime();
        if (passedTime > bgUpdateTime) {
            const float travelled = std::abs(destPosX);
            // At 640 units panel 0 still stays; at 644 it may move 5120, eight panel widths, to
            // the right end. backGroundIndex counts panels passed and keeps growing, while
            // backGroundObjIndex wraps round the ring.
            if (travelled > static_cast<float>(backGroundIndex) * backGroundObjTerm) {
                Game08BackGroundController* panel = backGroundObjs[static_cast<size_t>(backGroundObjIndex)];
                panel->BaseTf()->localPosition.x += maxDestPosX;
                ++backGroundIndex;
                if (travelled >= exampleDistance * static_cast<float>(distanceFactor) &&
                    !exampleStrings.empty()) {
                    panel->SetItemData(nullptr, exampleStrings[static_cast<size_t>(exampleIndex)]);
                    exampleIndex = (exampleIndex + 1) % static_cast<int>(exampleStrings.size());
                    ++distanceFactor;
                } else {
                    panel->SetRandom();
                }
                backGroundObjIndex = (backGroundObjIndex + 1) % panels;
            }
            passedTime = 0;
        }
        co_await engine::NextFrame();
    }
}

void Game08Main::SetBackgroundItemsWhenStartStep() {
    const int panels = static_cast<int>(backGroundObjs.size());
    if (panels > 0 && !exampleStrings.empty()) {
        // Offsets count from the panel at the left end, and 0 to 3 are left without a word because
        // they cover the view. With eight panels and a left index of 6, the words go to panels 2,
        // 3, 4 and 5.
        for (int offset = 4; offset <= 7; ++offset) {
            backGroundObjs[static_cast<size_t>((lastBackgroundObjIndex + offset) % panels)]->SetItemData(
                nullptr, exampleStrings[static_cast<size_t>(exampleIndex)]);
            exampleIndex = (exampleIndex + 1) % static_cast<int>(exampleStrings.size());
        }
    }
    isStartStep = false;
}

void Game08Main::CheckExmaple(const std::string& word) {
    // One judgement at a time: a second item met while the mark stands (or after the end) would
    // overwrite a point already shown.
    if (IS_PAUSE_GAME || !hasQuestion) return;
    isCorrect = word == CurrentAnswer();
    IS_PAUSE_GAME = true;
    ShowJudgement();
}

void Game08Main::ContinueAfterWrongAnswer() {
    IS_PAUSE_GAME = false;
}

void Game08Main::NextStep() {
    for (Game08BackGroundController* panel : backGroundObjs) panel->SetRandom();
    // Saved before the new step begins, since SetBackgroundItemsWhenStartStep counts its offsets
    // from here.
    lastBackgroundObjIndex = backGroundObjIndex;
    if (currentScore == maxScore || currentStep == maxStep) {
        EndStep();
        return;
    }
    isStartStep = true;
    IS_PAUSE_GAME = false;
    ++currentStep;
    // When no later question can be asked, EndStep sets the pause that was just lifted.
    if (!PrepareQuestion()) EndStep();
}

void Game08Main::OnClickPassButton() {
    // While a touch is judged the step is already moving on.
    if (IS_PAUSE_GAME) return;
    if (currentStep < maxStep) NextStep();
}

void Game08Main::EndStep() {
    IS_PAUSE_GAME = true;
    ShowEnd();
}

void Game08Main::Update() {
    SyncPhysicsScale();
}

void Game08Main::SyncPhysicsScale() {
    // Bodies live on the canvas, in pixels: metres and gravity follow the road's size on screen.
    const float scale = roadSpace ? roadSpace->LossyScale().y : 1;
    // physicsScale starts at 0, so the first positive scale is applied; later calls do work on a
    // change. A scale of 0.75 gives 75 units a metre and a gravity of -1875.
    if (scale == physicsScale || scale <= 0) return;
    physicsScale = scale;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Main();
    world.SetUnitsPerMeter(UNITS_PER_METER * scale);
    world.SetGravity({0, -GRAVITY * scale});
    playerController->forceScale = scale;
}

void Game08Main::CloseGame() {
    cameraController->Release();
    StopRoutine(updateRoutine);
    // The items' bobbing loops without end, so stopping the routine does not stop it.
    for (Game08BackGroundController* panel : backGroundObjs) engine::Tweens::Kill(panel->Item());
    exampleStrings.clear();
}
