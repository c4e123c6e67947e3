// The start and end panels of a word game over one dimming image: the start panel explains the
// game and starts it (the start sound follows half a second later unless the child is quicker);
// the end panel shows the mission clear title with stars or the game over title, and a retry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "games/frame/how_to_hand.h"
#include "model/enums.h"

class GameRetryButton;
class GameStartButton;

// How a start panel helps a child who cannot read: the built-in clip that speaks its instruction,
// and the first move its hand shows over which picture.
struct StartPanelHelp {
    std::string instructionClip;
    HowToHand::Move move = HowToHand::Move::None;
    std::string_view targetArt;

    // A game type's own: its instruction clip; the grid and pond games drag, the driving game taps.
    static StartPanelHelp ForGame(GameType gameType);
};

// Modal: a press or a drag that lands on the backdrop or a panel stops here and never reaches the
// game's play area below (the game screen is an ancestor, so it would hear it otherwise).
class GameStartOverPopup : public engine::UINode,
                           public engine::PointerDownHandler,
                           public engine::DragHandler {
public:
    GameStartOverPopup() : UINode("startOverPopup") {}
    const char* ClassName() const override { return "GameStartOverPopup"; }

    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnDrag(const engine::PointerEvent&) override {}

    engine::Callback<std::string_view> ON_PLAY_EFFECT_SOUND;
    // The spoken instruction (a built-in clip) and its stop; set by the game.
    engine::Callback<std::string_view> ON_PLAY_INSTRUCTION;
    engine::Callback<> ON_STOP_INSTRUCTION;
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
    // What the start panel says aloud and shows with its hand; the listen button says it again.
    void SetStartPanelHelp(const StartPanelHelp& help);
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

    // After the start sound, the spoken instruction waits this long (the start sound's length).
    static constexpr float INSTRUCTION_WAIT_TIME = 0.9f;

protected:
    // Leaving the game (back, home) with the start panel up silences its voice.
    void OnDisable() override;

private:
    friend struct GameStartOverPopupLayout;

    engine::Routine CoPlayStartEffectSound();
    void PlayInstruction();
    void StopInstruction();

    engine::UINode* startPopup = nullptr;
    engine::UINode* overPopup = nullptr;
    engine::Image* bgImage = nullptr;
    GameRetryButton* retryButton = nullptr;
    GameStartButton* startButton = nullptr;
    engine::UINode* starsGroup = nullptr;
    engine::Text* startInstructionText = nullptr;
    engine::Text* startMessageText = nullptr;
    engine::Button* instructionListenButton = nullptr;
    HowToHand* howToHand = nullptr;
    StartPanelHelp startPanelHelp;
    engine::Image* overPopupTextImage = nullptr;
    std::shared_ptr<engine::Texture> gameOverSprite;
    std::shared_ptr<engine::Texture> missionClearSprite;
    float playWaitTime = 0.5f;
    bool isMissonClear = true;
    engine::Color startBgColor = START_BG_COLOR;
    engine::Color clearBgColor = CLEAR_BG_COLOR;
};
