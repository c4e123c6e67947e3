// The full-screen surface that hears the child's finger for the falling letters game.
#pragma once

#include "engine/core/callback.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"

class Game01TouchArea : public engine::UINode,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    Game01TouchArea() : UINode("touchArea") { raycastTarget = true; }
    const char* ClassName() const override { return "Game01TouchArea"; }

    // Each given the screen point of the touch.
    engine::Callback<engine::Vec2> ON_TOUCH_DOWN;
    engine::Callback<engine::Vec2> ON_TOUCH_UP;

    void OnPointerDown(const engine::PointerEvent& event) override { ON_TOUCH_DOWN(event.position); }
    void OnPointerUp(const engine::PointerEvent& event) override { ON_TOUCH_UP(event.position); }
};
