// The start and end panels of a word game over one dimming image: the start panel explains the
// game and starts it (the start sound follows half a second later unless the child is quicker);
// the end panel shows the mission clear title with stars or the game over title, and a retry.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "model/enums.h"

class GameRetryButton;
class GameStartButton;

class GameStartOverPopup : public engine::UINode {
public:
    GameStartOverPopup() : UINode("startOverPopup") {}
    const char* ClassName() const override { return "GameStartOverPopup"; }

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // Every game's end comes through ShowGameOverPopup: told first, with whether it was cleared.
    engine::Callback<bool> ON_SHOW_END;

    static constexpr engine::Color START_BG_COLOR = engine::Color::FromRGBA8(0, 0, 0, 219);
    static constexpr engine::Color CLEAR_BG_COLOR = engine::Color::FromRGBA8(0, 0, 0, 128);

    void Initialize();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetStartAction(engine::Callback<> start);
    void SetRetryAction(engine::Callback<> retry);
    void SetGameStartInstructionText(GameType gameType);
    // A game that cannot be played (its record arrived empty) says why in place of the start
    // button; Initialize takes the message away again.
    void SetStartMessage(std::string_view message);
    void ShowStartPopup();
    void HideStartPopup();
    void SetMissionClearTextImage();
    void SetGameOverTextImage();
    void SetOverPopupTextIamge(std::shared_ptr<engine::Texture> sp);
    void ShowGameOverPopup();
    void HideGameOverPopup();
    void PlayEffectSound(std::string_view sound) { ON_PLAY_EFFECT_SOUND(sound); }

    bool IsMissonClear() const { return isMissonClear; }
    // The instruction of a game; values outside GAME01..GAME07 get the general one.
    static std::string_view InstructionText(GameType gameType);

private:
    friend struct GameStartOverPopupLayout;

    engine::Routine CoPlayStartEffectSound();

    engine::UINode* startPopup = nullptr;
    engine::UINode* overPopup = nullptr;
    engine::Image* bgImage = nullptr;
    GameRetryButton* retryButton = nullptr;
    GameStartButton* startButton = nullptr;
    engine::UINode* starsGroup = nullptr;
    engine::Text* startInstructionText = nullptr;
    engine::Text* startMessageText = nullptr;
    engine::Image* overPopupTextImage = nullptr;
    std::shared_ptr<engine::Texture> gameOverSprite;
    std::shared_ptr<engine::Texture> missionClearSprite;
    float playWaitTime = 0.5f;
    bool isMissonClear = true;
    engine::Color startBgColor = START_BG_COLOR;
    engine::Color clearBgColor = CLEAR_BG_COLOR;
};
