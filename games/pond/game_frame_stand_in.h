// Until the shared word game frame lands: the start and end panels, the correct/wrong mark and
// the step icons, with the frame's names and calls, reduced to what the two pond and card games
// use. Replaced by games/frame as soon as it exists.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/enums.h"
#include "engine/core/callback.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

// One popup with a start and an end panel, shown one at a time. After building, call Initialize,
// set the actions and the instruction text, then use the Show and Hide pairs; each Hide also
// switches off the popup itself.
class GameStartOverPopup : public engine::UINode {
public:
    const char* ClassName() const override { return "GameStartOverPopup"; }
    // Gets "normal_click", "gamestart", "mission_clear" or "gameover".
    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;

    void Initialize();
    void SetStartAction(engine::Callback<> start);
    void SetRetryAction(engine::Callback<> retry);
    void SetGameStartInstructionText(GameType gameType);
    void ShowStartPopup();
    void HideStartPopup();
    void ShowGameOverPopup();
    void HideGameOverPopup();
    // Initialize sets this back to true, so a lost round has to be marked after it.
    bool isMissonClear = true;

private:
    friend struct GameFrameStandInLayout;
    engine::Routine CoPlayStartEffectSound();
    engine::UINode* startPopup = nullptr;
    engine::UINode* overPopup = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Text* startInstructionText = nullptr;
};

// Shows the right or wrong mark and reports back through ON_END_SHOW, but does not hide itself.
class GameDisplayCorrect : public engine::UINode {
public:
    const char* ClassName() const override { return "GameDisplayCorrect"; }
    // Seconds from Show to ON_END_SHOW; the scaling takes 0.5, so the bounce is over by then.
    static constexpr float showWaitTime = 1.0f;
    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // Replaced by each Show with the action passed to it.
    engine::Callback<> ON_END_SHOW;

    void Initialize();
    void Show(bool isCorrect, engine::Callback<> endShowAction);
    void Hide();

private:
    friend struct GameFrameStandInLayout;
    engine::Routine CoShow();
    engine::Image* displayImage = nullptr;
    std::shared_ptr<engine::Texture> correctSprite, wrongSprite;
};

// A centred row of step icons, rebuilt by each Initialize and recoloured by SetProgress through a
// change of sprite.
class ProgressStepComponent : public engine::UINode {
public:
    const char* ClassName() const override { return "ProgressStepComponent"; }
    std::shared_ptr<engine::Texture> activeSprite, deactiveSprite;

    void Initialize(int max);
    void SetProgress(int current);
    void DestroyObj();
    int Progress() const { return progress; }

private:
    // One child icon per step, in step order.
    std::vector<engine::Image*> progressImages;
    // The last value given to SetProgress, kept as it came, even beyond the number of icons.
    int progress = 0;
};

// The popup and the mark name this struct as a friend, so their private pointers can be filled
// here.
struct GameFrameStandInLayout {
    static GameStartOverPopup* BuildStartOverPopup(engine::UINode* parent);
    static GameDisplayCorrect* BuildDisplayCorrect(engine::UINode* parent);
    static ProgressStepComponent* BuildProgress(engine::UINode* parent, engine::Vec2 position);
};
