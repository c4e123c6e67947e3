// One mole of the mole game: it rises from its hole with its sign, stays up a second or two,
// sinks and comes again on its own; a tap counts only while it is fully up.
#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_node.h"

class Game02ExampleBanner;

class Game02Mole : public engine::UINode, public engine::PointerClickHandler {
public:
    static constexpr float MOVE_SECONDS = 0.5f;
    static constexpr float STOP_SECONDS = 0.3f;
    static constexpr float SHAKE_SECONDS = 0.1f;
    static constexpr float SHAKE_Y = 8;

    const char* ClassName() const override { return "Game02Mole"; }

    engine::Callback<Game02Mole*> ON_TOUCH_MOLE;
    engine::Callback<Game02Mole*> START_SHOW_MOLE;
    engine::Callback<Game02Mole*> END_HIDE_MOLE;

    void Initialize(int index);
    void Show(float delay);
    void Hide(float delay);
    void Stop();
    void ShowExample();
    void Shake();
    void OnPointerClick(const engine::PointerEvent& event) override;
    void SetExampleText(const std::string& word);
    const std::string& GetExample() const;
    void Remove();

    int MoleIndex() const { return moleIndex; }
    bool IsShow() const { return isShow; }
    bool isReturnedExample = false;

private:
    friend struct Game02MainLayout;
    void SetEyes(bool blink);

    engine::UINode* bodyGroup = nullptr;
    engine::Node* armsGroup = nullptr;
    Game02ExampleBanner* exampleBanner = nullptr;
    engine::Node* normalEye = nullptr;
    engine::Node* blinkEye = nullptr;
    int moleIndex = 0;
    engine::Vec2 initPositionVector{0, -67};
    engine::Vec2 targetPositionVector{0, 18};
    bool isShow = false;
    bool isShowExample = false;
};
