/*
 * Scrolls the road by moving one node, bgGroupObj, and switches the camera between the road's size
 * and the app's. Initialize and Release put the group back where Awake found it, so Awake must
 * come before them.
 */
#include "games/driving/game08_camera_controller.h"

#include "engine/ui/ui_node.h"
#include "engine/world/camera.h"
#include "games/driving/game08_main.h"

void Game08CameraController::Awake() {
    if (bgGroupObj) initGroupPosition = bgGroupObj->localPosition;
}

void Game08CameraController::PutGroupBack() {
    if (bgGroupObj) bgGroupObj->localPosition = initGroupPosition;
    destVector = initGroupPosition;
}

void Game08CameraController::Initialize() {
    PutGroupBack();
    if (gameCamera) gameCamera->orthographicSize = GAME_CAMERA_SIZE;
}

void Game08CameraController::Release() {
    PutGroupBack();
    if (gameCamera) gameCamera->orthographicSize = APP_CAMERA_SIZE;
}

void Game08CameraController::MoveToLeft() {
    if (!bgGroupObj) return;
    // GAME_SPEED is taken off per call, not per second: 60 calls move the road 240 units.
    bgGroupObj->localPosition.x -= Game08Main::GAME_SPEED;
    destVector = bgGroupObj->localPosition;
}

float Game08CameraController::CameraAspect() const {
    if (gameCamera) return gameCamera->Aspect();
    const engine::Vec2 screen = engine::Camera::ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 1;
}
