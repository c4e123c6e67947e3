/*
 * Takes the step row, the judgement display and the start and end panels through one game. Open
 * wires the sounds and actions first and shows the start panel last; ShowEnd picks the title and
 * then shows the end panel; Close removes the row's copies. The step row may be null, while the
 * display and the popup must be set.
 */
#include "games/frame/word_game_frame.h"

#include "engine/core/logger.h"
#include "games/frame/word_game_screen.h"

WordGameSounds WordGameSounds::Of(WordGameScreen* screen) {
    if (!screen) return {};
    // The callbacks keep the raw screen pointer, so the screen must outlive whoever holds them.
    return {[screen](std::string_view sound) { screen->PlayEffectSound(sound); },
            [screen](std::string_view clip) { screen->PlayVoice(clip); }, [screen] { screen->StopVoice(); }};
}

void WordGameFrame::Open(GameType gameType, int steps, WordGameSounds sounds, engine::Callback<> start,
                         engine::Callback<> retry, std::optional<StartPanelHelp> help) {
    if (progressStepComponent) {
        progressStepComponent->Initialize(steps);
        progressStepComponent->SetProgress(0);
    } else {
        engine::Logger::Log("### progressStepComponent is null");
    }
    // Copied here and moved into the popup below; the copy has to come first, or the display would
    // receive a moved-from callback.
    displayCorrect->ON_PLAY_EFFECT_SOUND = sounds.playEffect;
    displayCorrect->Initialize();
    startOverPopup->ON_PLAY_EFFECT_SOUND = std::move(sounds.playEffect);
    startOverPopup->ON_PLAY_INSTRUCTION = std::move(sounds.playVoice);
    startOverPopup->ON_STOP_INSTRUCTION = std::move(sounds.stopVoice);
    startOverPopup->Initialize();
    startOverPopup->SetStartAction(std::move(start));
    startOverPopup->SetRetryAction(std::move(retry));
    startOverPopup->SetGameStartInstructionText(gameType);
    startOverPopup->SetStartPanelHelp(help ? *help : StartPanelHelp::ForGame(gameType));
    startOverPopup->ShowStartPopup();
}

void WordGameFrame::SetProgress(int current) {
    if (progressStepComponent) progressStepComponent->SetProgress(current);
}

void WordGameFrame::ShowEnd(bool missionClear) {
    if (missionClear) {
        startOverPopup->SetMissionClearTextImage();
    } else {
        startOverPopup->SetGameOverTextImage();
    }
    startOverPopup->ShowGameOverPopup();
}

void WordGameFrame::Close() {
    if (progressStepComponent) progressStepComponent->DestroyObj();
}
