/*
 * Swaps the button's picture while it is pressed and answers a click with the sound first and then
 * the action; a button without a picture still clicks.
 */
#include "games/frame/game_frame_button.h"

#include "model/sound_constants.h"

void GameFrameButton::OnPointerDown(const engine::PointerEvent&) {
    if (buttonImage) buttonImage->sprite = overSprite;
}

void GameFrameButton::OnPointerUp(const engine::PointerEvent&) {
    if (buttonImage) buttonImage->sprite = normalSprite;
}

void GameFrameButton::OnPointerClick(const engine::PointerEvent&) {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    ON_CLICK_BUTTON();
}
