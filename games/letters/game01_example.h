// One falling letter: a letter printed on an item picture that falls from above the screen to
// below it and says when its fall starts and ends.
#pragma once

#include <memory>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/tween.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

class Game01Example : public engine::UINode {
public:
    Game01Example() : UINode("Game01Example") {}
    const char* ClassName() const override { return "Game01Example"; }

    engine::Callback<Game01Example*> ON_START_MOVE;
    engine::Callback<Game01Example*> ON_COMPELTE_MOVE;

    void Initialize(std::string example);
    void SetExamImage(std::shared_ptr<engine::Texture> sp) { examImage->sprite = std::move(sp); }
    void SetPosition(engine::Vec2 position) { localPosition = position; }
    void SetScale(engine::Vec2 scale) { localScale = scale; }
    engine::Vec2 GetPosition() const { return localPosition; }
    const std::string& ExampleString() const { return exampleString; }
    void Stop();
    // Falls to `target` in `speed` seconds, linear, after `delay` seconds.
    void Move(engine::Vec2 target, float speed, float delay);
    void Pause() { tween.Pause(); }
    void Resume() { tween.Play(); }

private:
    friend struct Game01ExampleLayout;

    engine::Image* examImage = nullptr;
    engine::Text* examText = nullptr;
    std::string exampleString;
    engine::Tween tween;
};
