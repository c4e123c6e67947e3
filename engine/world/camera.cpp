/*
 * Converts between screen pixels and world units around the node's position, and keeps a list of
 * living cameras from which the main one is picked.
 */
#include "engine/world/camera.h"

#include <algorithm>

namespace engine {

Camera::Camera(std::string nodeName) : Node(std::move(nodeName)) {
    Registry().push_back(this);
}

Camera::~Camera() {
    // Main must not meet a destroyed camera.
    std::erase(Registry(), this);
}

std::vector<Camera*>& Camera::Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* Camera::Main() {
    for (Camera* camera : Registry()) {
        if (camera->ActiveInHierarchy()) return camera;
    }
    return nullptr;
}

Rect Camera::ViewRect() const {
    Vec2 centre = WorldPosition();
    float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const {
    float ppu = PixelsPerUnit();
    // A zero scale has no inverse, so every point maps to the centre.
    if (ppu <= 0) return WorldPosition();
    // At 108 pixels per unit, 108 pixels right of the centre is one unit.
    return WorldPosition() + (screenPoint - screenSize_ * 0.5f) / ppu;
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint) const {
    return (worldPoint - WorldPosition()) * PixelsPerUnit() + screenSize_ * 0.5f;
}

}  // namespace engine
