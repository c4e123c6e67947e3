// The correct or wrong picture that pops up after each answer: it plays its sound at once, pops
// from half size with a bounce, and tells the game one second later (unless it was hidden first).
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

class GameDisplayCorrect : public engine::UINode {
public:
    GameDisplayCorrect() : UINode("displayCorrect") {}
    const char* ClassName() const override { return "GameDisplayCorrect"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // Replaced by every Show.
    engine::Callback<> ON_END_SHOW;
    // Every answer a game judges comes through Show: told first, with the judgement.
    engine::Callback<bool> ON_JUDGED;

    static constexpr float POP_SECONDS = 0.5f;
    static constexpr float HIDDEN_SCALE = 0.5f;

    void Initialize();
    // A second Show within the wait starts the wait again: only its own action is called.
    void Show(bool isCorrect, engine::Callback<> endShowAction);
    void Hide();
    void SetEnableDisplayImage(bool enable);
    void PlayEffectSound(std::string_view sound) { ON_PLAY_EFFECT_SOUND(sound); }

    bool IsShowing() const { return static_cast<bool>(showRoutine); }

protected:
    void OnDisable() override { showRoutine = {}; }

private:
    friend struct GameDisplayCorrectLayout;

    engine::Routine CoShow();

    engine::Image* displayImage = nullptr;
    std::shared_ptr<engine::Texture> correctSprite;
    std::shared_ptr<engine::Texture> wrongSprite;
    float showWaitTime = 1.0f;
    engine::RoutineHandle showRoutine;
};
