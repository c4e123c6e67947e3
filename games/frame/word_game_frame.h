// The frame pieces a word game screen holds (its fields `progressStepComponent`,
// `displayCorrect`, `startOverPopup`) and the steps of the protocol that every game takes:
//
//   frame.Open(GameType::GAME03, GAME_MAX_SCORE, WordGameSounds::Of(this), [this] { StartGame(); },
//              [this] { RetryGame(); });
//   frame.startOverPopup->HideStartPopup();                    // StartGame
//   frame.displayCorrect->Show(isCorrect, [this] { CheckNextStep(); });
//   frame.SetProgress(currentScore);
//   frame.ShowEnd(currentScore == GAME_MAX_SCORE);             // EndStep, after the music stops
//   frame.startOverPopup->HideGameOverPopup();                 // RetryGame
//   frame.Close();                                             // when the screen is deactivated
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/callback.h"
#include "games/frame/game_display_correct.h"
#include "games/frame/game_start_over_popup.h"
#include "games/frame/progress_step_component.h"
#include "model/enums.h"

inline constexpr int GAME_MAX_SCORE = 5;

class WordGameScreen;

// What the frame plays through: the effects, and the voice that speaks the instruction.
struct WordGameSounds {
    engine::Callback<std::string_view> playEffect;
    engine::Callback<std::string_view> playVoice;
    engine::Callback<> stopVoice;

    // A game screen's own sounds (nothing without a screen).
    static WordGameSounds Of(WordGameScreen* screen);
};

struct WordGameFrame {
    ProgressStepComponent* progressStepComponent = nullptr;
    GameDisplayCorrect* displayCorrect = nullptr;
    GameStartOverPopup* startOverPopup = nullptr;

    // Opening: a step row of `steps` icons, none lit ("### progressStepComponent is null" and no
    // row when the layout has none); the display and the panels play through `sounds`; the
    // start panel shows the game's instruction, its start sound follows and then its voice,
    // with `help` (the game type's own when none).
    void Open(GameType gameType, int steps, WordGameSounds sounds, engine::Callback<> start,
              engine::Callback<> retry, std::optional<StartPanelHelp> help = std::nullopt);
    void SetProgress(int current);
    // The end panel: mission clear (with stars) or game over.
    void ShowEnd(bool missionClear);
    // Leaving: the row's icons go; the next Open builds them again.
    void Close();
};
