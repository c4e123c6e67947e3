#include "games/frame/game_start_over_popup.h"

#include "games/frame/game_frame_button.h"
#include "model/sound_constants.h"

void GameStartOverPopup::Initialize() {
    startPopup->SetActive(false);
    overPopup->SetActive(false);
    starsGroup->SetActive(false);
    startMessageText->SetActive(false);
    startButton->SetActive(true);
    startBgColor = START_BG_COLOR;
    clearBgColor = CLEAR_BG_COLOR;
    isMissonClear = true;
    bgImage->color = startBgColor;
    SetMissionClearTextImage();
    Hide();
}

void GameStartOverPopup::SetStartAction(engine::Callback<> start) {
    startButton->ON_PLAY_EFFECT_SOUND = [this](std::string_view sound) { PlayEffectSound(sound); };
    startButton->ON_CLICK_BUTTON = std::move(start);
}

void GameStartOverPopup::SetRetryAction(engine::Callback<> retry) {
    retryButton->ON_PLAY_EFFECT_SOUND = [this](std::string_view sound) { PlayEffectSound(sound); };
    retryButton->ON_CLICK_BUTTON = std::move(retry);
}

std::string_view GameStartOverPopup::InstructionText(GameType gameType) {
    switch (gameType) {
        case GameType::GAME01:
            return "Tap left or right to move the \ncharacter under the correct letter.";
        case GameType::GAME02:
            return "Tap on the screen to reach the correct word.";
        case GameType::GAME03:
            return "Tap on the correct word to get a point.";
        case GameType::GAME04:
        case GameType::GAME05:
            return "Drag your finger across the letters to complete the word.";
        case GameType::GAME06:
            return "Tap on the cards to match the pictures with the correct words.";
        case GameType::GAME07:
            return "Drag your finger across the words to complete the sentence.";
    }
    return "Tap left or right to move the \ncharacter under the correct word/letter.";
}

void GameStartOverPopup::SetGameStartInstructionText(GameType gameType) {
    startInstructionText->text = std::string(InstructionText(gameType));
}

void GameStartOverPopup::SetStartMessage(std::string_view message) {
    startMessageText->text = std::string(message);
    startMessageText->SetActive(true);
    startButton->SetActive(false);
}

void GameStartOverPopup::ShowStartPopup() {
    Show();
    startPopup->SetActive(true);
    bgImage->color = startBgColor;
    StartRoutine(CoPlayStartEffectSound());
}

// Runs on this popup: closing the panel within the wait stops it, and the sound never plays.
engine::Routine GameStartOverPopup::CoPlayStartEffectSound() {
    co_await engine::Seconds(playWaitTime);
    PlayEffectSound(SoundConstants::GAME_START);
}

void GameStartOverPopup::HideStartPopup() {
    startPopup->SetActive(false);
    Hide();
}

void GameStartOverPopup::SetMissionClearTextImage() {
    SetOverPopupTextIamge(missionClearSprite);
    starsGroup->SetActive(true);
    isMissonClear = true;
}

void GameStartOverPopup::SetGameOverTextImage() {
    SetOverPopupTextIamge(gameOverSprite);
    starsGroup->SetActive(false);
    isMissonClear = false;
}

void GameStartOverPopup::SetOverPopupTextIamge(std::shared_ptr<engine::Texture> sp) {
    overPopupTextImage->sprite = std::move(sp);
    overPopupTextImage->SetNativeSize();
}

void GameStartOverPopup::ShowGameOverPopup() {
    ON_SHOW_END(isMissonClear);
    Show();
    overPopup->SetActive(true);
    bgImage->color = clearBgColor;
    PlayEffectSound(isMissonClear ? SoundConstants::MISSION_CLEAR : SoundConstants::GAME_OVER);
}

void GameStartOverPopup::HideGameOverPopup() {
    overPopup->SetActive(false);
    Hide();
}
