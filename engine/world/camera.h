// An orthographic camera: the view is centred on the node's world position and spans
// 2 * orthographicSize world units vertically (size 5: 10 units fill the screen height).
#pragma once

#include <vector>

#include "engine/core/node.h"

namespace engine {

class Camera : public Node {
public:
    explicit Camera(std::string nodeName = "Camera");
    ~Camera() override;
    const char* ClassName() const override { return "Camera"; }

    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    // The screen in pixels, shared by every camera; the frame loop keeps it current.
    static void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    static Vec2 ScreenSize() { return screenSize_; }

    // Width over height of the screen.
    float Aspect() const { return screenSize_.y > 0 ? screenSize_.x / screenSize_.y : 1; }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return orthographicSize > 0 ? screenSize_.y / (2 * orthographicSize) : 0; }
    // The world rectangle in view.
    Rect ViewRect() const;

    // Screen points are pixels with the origin at the bottom left, y up.
    Vec2 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec2 worldPoint) const;

    // The first camera created that is active in the hierarchy, or null.
    static Camera* Main();

private:
    static inline Vec2 screenSize_{1920, 1080};
    static std::vector<Camera*>& Registry();
};

}  // namespace engine
