// Moves the road: the group of panels slides left; the game camera is sized for the road and
// given back to the app afterwards.
#pragma once

#include "engine/core/node.h"

namespace engine {
class Camera;
class UINode;
}  // namespace engine

class Game08CameraController : public engine::Node {
public:
    static constexpr float GAME_CAMERA_SIZE = 100;
    static constexpr float APP_CAMERA_SIZE = 5;

    Game08CameraController() : Node("cameraController") {}
    const char* ClassName() const override { return "Game08CameraController"; }

    void Initialize();
    void Release();
    void MoveToLeft();
    // Width over height of what the camera shows.
    float CameraAspect() const;

    engine::Vec2 DestVector() const { return destVector; }
    engine::Camera* gameCamera = nullptr;

protected:
    void Awake() override;

private:
    friend struct Game08MainLayout;
    void PutGroupBack();

    engine::UINode* bgGroupObj = nullptr;
    engine::Vec2 initGroupPosition;
    engine::Vec2 destVector;
};
