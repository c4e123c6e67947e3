/*
 * Drives the step row, the answer picture and the panels through one game. Open resets them and
 * ends on the start panel, SetProgress and ShowEnd follow the play, and Close removes the row's
 * added icons so the next Open starts from the template.
 */
#include "games/frame/word_game_frame.h"

#include "engine/core/logger.h"

void WordGameFrame::Open(GameType gameType, int steps, engine::Callback<std::string_view> playEffect,
                         engine::Callback<> start, engine::Callback<> retry) {
    if (progressStepComponent) {
        progressStepComponent->Initialize(steps);
        progressStepComponent->SetProgress(0);
    } else {
        engine::Logger::Log("### progressStepComponent is null");
    }
    // Copied, since the panels below take the original by move.
    displayCorrect->ON_PLAY_EFFECT_SOUND = playEffect;
    displayCorrect->Initialize();
    startOverPopup->ON_PLAY_EFFECT_SOUND = std::move(playEffect);
    startOverPopup->Initialize();
    startOverPopup->SetStartAction(std::move(start));
    startOverPopup->SetRetryAction(std::move(retry));
    startOverPopup->SetGameStartInstructionText(gameType);
    startOverPopup->ShowStartPopup();
}

void WordGameFrame::SetProgress(int current) {
    if (progressStepComponent) progressStepComponent->SetProgress(current);
}

void WordGameFrame::ShowEnd(bool missionClear) {
    if (missionClear) {
        // The title comes before the panel, whose sound depends on it.
        startOverPopup->SetMissionClearTextImage();
    } else {
        startOverPopup->SetGameOverTextImage();
    }
    startOverPopup->ShowGameOverPopup();
}

void WordGameFrame::Close() {
    if (progressStepComponent) progressStepComponent->DestroyObj();
}
