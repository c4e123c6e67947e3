// The look and feel shared by the start and retry buttons of the panels: the picture swaps while
// pressed, a click plays "normal_click" and then runs the button's action.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"

// Meant as a base: the constructor is protected, so layouts create the start and retry buttons
// below instead.
class GameFrameButton : public engine::UINode,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerClickHandler {
public:
    // GameStartOverPopup fills this in SetStartAction and SetRetryAction, forwarding to its own
    // sound callback.
    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    engine::Callback<> ON_CLICK_BUTTON;

    // Set by the layout; while it is null a press changes no picture, yet a click still plays and
    // acts.
    engine::Image* buttonImage = nullptr;
    std::shared_ptr<engine::Texture> normalSprite;
    // Shown from pointer down until pointer up, whether or not a click follows.
    std::shared_ptr<engine::Texture> overSprite;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    explicit GameFrameButton(std::string nodeName) : UINode(std::move(nodeName)) {}

private:
    void PlayEffectSound(std::string_view sound) { ON_PLAY_EFFECT_SOUND(sound); }
};

// Adds just its names; the separate type keeps start and retry pointers from being mixed up.
class GameStartButton : public GameFrameButton {
public:
    GameStartButton() : GameFrameButton("GameStartButton") {}
    const char* ClassName() const override { return "GameStartButton"; }
};

class GameRetryButton : public GameFrameButton {
public:
    GameRetryButton() : GameFrameButton("GameRetryButton") {}
    const char* ClassName() const override { return "GameRetryButton"; }
};
