// Small stand-ins for the word game frame's pieces (start and end panels, the correct/wrong
// picture, the step row), following the frame's protocol, until the shared frame is in place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/enums.h"
#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace grid_stand_in {

// Declares three independent screen nodes that a word game drives: the start and end panels, the
// correct/wrong mark, and the row of step dots. The game's layout fills the public node pointers,
// then the game calls Initialize, sets its callbacks and shows or hides each node as play moves
// on. The nodes hold no game state beyond what they display.
class GameStartOverPopup : public engine::UINode {
public:
    explicit GameStartOverPopup(std::string nodeName = "startOverPopup")
        : engine::UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "GameStartOverPopup"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;

    void Initialize();
    void SetStartAction(engine::Callback<> start);
    void SetRetryAction(engine::Callback<> retry);
    void SetGameStartInstructionText(GameType gameType);
    void ShowStartPopup();
    void HideStartPopup();
    void ShowGameOverPopup();
    void HideGameOverPopup();

    // Built by the game's layout.
    engine::UINode* startPopup = nullptr;
    // The methods use these pointers without a null check, so the layout must set them before
    // Initialize runs.
    engine::UINode* overPopup = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Text* startInstructionText = nullptr;

private:
    engine::Routine CoPlayStartEffectSound();
    // Shared by both buttons: plays the click sound, then runs the action.
    void Connect(engine::Button* button, engine::Callback<> action);
};

class GameDisplayCorrect : public engine::UINode {
public:
    explicit GameDisplayCorrect(std::string nodeName = "displayCorrect")
        : engine::UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "GameDisplayCorrect"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // Overwritten by each Show with the action passed to it, so a value set by hand lasts only
    // until then.
    engine::Callback<> ON_END_SHOW;
    // Seconds from Show until ON_END_SHOW runs.
    float showWaitTime = 1;

    void Initialize();
    void Show(bool isCorrect, engine::Callback<> endShowAction);
    void Hide();

    engine::Text* displayImage = nullptr;  // the picture: a big mark

private:
    engine::Routine CoShow();
};

class ProgressStepComponent : public engine::UINode {
public:
    explicit ProgressStepComponent(std::string nodeName = "progressStepComponent")
        : engine::UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "ProgressStepComponent"; }

    void Initialize(int max);
    void SetProgress(int current);
    void DestroyObj();

private:
    // Dot i is step i from the left. The dots are children of this node, and DestroyObj empties
    // the list as it destroys them so that no stale pointer remains.
    std::vector<engine::Image*> progressImages;
};

}  // namespace grid_stand_in
