// A tile that dips while a finger is on it, so that a tap on it is felt before it is answered.
#pragma once

#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"

class PressableTile : public engine::UINode,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerExitHandler,
                      public engine::PointerClickHandler {
public:
    void OnPointerDown(const engine::PointerEvent&) override { pressed = true; }
    void OnPointerUp(const engine::PointerEvent&) override { pressed = false; }
    void OnPointerExit(const engine::PointerEvent&) override { pressed = false; }
    engine::Vec2 DrawOffset() const override { return pressed ? engine::Vec2{0, -kDip} : engine::Vec2{}; }
    bool IsPressed() const { return pressed; }

protected:
    explicit PressableTile(std::string nodeName) : UINode(std::move(nodeName)) {}
    void OnDisable() override { pressed = false; }

private:
    static constexpr float kDip = 8;

    bool pressed = false;
};
