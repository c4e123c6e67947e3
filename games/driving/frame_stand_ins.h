// The word game frame's pieces that this game drives, with their names and calls, until the
// shared frame lands in games/frame: start and end panels, the correct/wrong mark, the steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/enums.h"
#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_node.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// Two panels share one backdrop, and hiding either also hides the whole popup. Set the actions
// before a panel is shown, since its button does what was last connected.
class GameStartOverPopup : public engine::UINode {
public:
    const char* ClassName() const override { return "GameStartOverPopup"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // The result that the end panel goes by; it picks the closing sound and is changed together
    // with the text and the stars.
    bool isMissonClear = true;
    // Seconds from the start panel's appearance to its sound.
    float playWaitTime = 0.5f;

    void Initialize();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetStartAction(engine::Callback<> start);
    void SetRetryAction(engine::Callback<> retry);
    void SetGameStartInstructionText(GameType gameType);
    void ShowStartPopup();
    void HideStartPopup();
    void SetMissionClearTextImage();
    void SetGameOverTextImage();
    void ShowGameOverPopup();
    void HideGameOverPopup();

private:
    friend struct FrameStandInLayout;
    engine::Routine CoPlayStartEffectSound();
    // Static, with the popup passed in, because the button's listener needs it later to play the
    // click.
    static void Connect(engine::Button* button, engine::Callback<> action, GameStartOverPopup* popup);

    engine::UINode* startPopup = nullptr;
    engine::UINode* overPopup = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* retryButton = nullptr;
    engine::UINode* starsGroup = nullptr;
    engine::Text* startInstructionText = nullptr;
    engine::Text* overPopupTextImage = nullptr;
};

// Shows one mark at a time and tells the caller when its time is up; taking it down is a separate
// call to Hide.
class GameDisplayCorrect : public engine::UINode {
public:
    const char* ClassName() const override { return "GameDisplayCorrect"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // Seconds from Show to the callback. The growing animation takes 0.5 s of this, so a shorter
    // time would call back before it ends.
    float showWaitTime = 1.0f;

    void Initialize();
    void Show(bool isCorrect, engine::Callback<> endShowAction);
    void Hide();
    void SetEnableDisplayImage(bool enable);

private:
    friend struct FrameStandInLayout;
    engine::Routine CoShow();

    engine::Text* displayImage = nullptr;
    // Kept after it has run, until the next Show replaces it.
    engine::Callback<> ON_END_SHOW;
};

// Initialize makes the icons, SetProgress colours them and DestroyObj removes the added ones.
// After DestroyObj the list is empty, so SetProgress colours nothing until Initialize runs again.
class ProgressStepComponent : public engine::UINode {
public:
    const char* ClassName() const override { return "ProgressStepComponent"; }

    void Initialize(int max);
    void SetProgress(int current);
    void DestroyObj();
    // Lit icons.
    int Progress() const { return progress; }

private:
    friend struct FrameStandInLayout;
    engine::Image* stepIcon = nullptr;
    // Entry 0 is stepIcon itself; the later entries are copies made by Initialize.
    std::vector<engine::Image*> progressImages;
    int maxStep = 0;
    // The last value given to SetProgress, kept as it came and not limited to the number of icons.
    int progress = 0;
};

// A friend of all three classes, so it can fill in their private node pointers. The pieces are
// added as children of the given parent.
struct FrameStandInLayout {
    static GameStartOverPopup* BuildStartOverPopup(engine::UINode* parent);
    static GameDisplayCorrect* BuildDisplayCorrect(engine::UINode* parent);
    static ProgressStepComponent* BuildProgress(engine::UINode* parent, engine::Vec2 position);
};
