/*
 * Shows one judgement at a time: Show sets the picture and starts a wait, CoShow ends it by
 * calling the stored action, and Hide disables the node, whose OnDisable drops the wait.
 */
#include "games/frame/game_display_correct.h"

#include "engine/core/tween.h"
#include "model/sound_constants.h"

void GameDisplayCorrect::Initialize() {
    SetEnableDisplayImage(false);
    Hide();
}

void GameDisplayCorrect::Show(bool isCorrect, engine::Callback<> endShowAction) {
    ON_JUDGED(isCorrect);
    displayImage->sprite = isCorrect ? correctSprite : wrongSprite;
    SetEnableDisplayImage(true);
    ON_END_SHOW = std::move(endShowAction);
    SetActive(true);
    PlayEffectSound(isCorrect ? SoundConstants::CORRECT : SoundConstants::WRONG);
    // ON_END_SHOW already holds the new action, so an old wait left running would call it too
    // early.
    StopRoutine(showRoutine);
    showRoutine = StartRoutine(CoShow());
}

engine::Routine GameDisplayCorrect::CoShow() {
    co_await engine::Seconds(showWaitTime);
    // Cleared before the call, so the action sees IsShowing() as false, and a Show made from
    // inside it keeps its new handle.
    showRoutine = {};
    ON_END_SHOW();
}

void GameDisplayCorrect::Hide() {
    SetEnableDisplayImage(false);
    SetActive(false);
}

void GameDisplayCorrect::SetEnableDisplayImage(bool enable) {
    // A pop still running would go on scaling the image after the reset below.
    engine::Tweens::Kill(displayImage);
    displayImage->SetActive(enable);
    if (enable) {
        engine::Tweens::Scale(displayImage, 1.0f, POP_SECONDS).Ease(engine::Ease::OutBounce);
    } else {
        displayImage->localScale = {HIDDEN_SCALE, HIDDEN_SCALE};
    }
}
