/*
 * Runs the start panel and the end panel, which share one popup node and one dimmed background. A
 * game sets the texts, help and actions first and then shows a panel. Opening the start panel
 * starts a routine that plays the start sound and then the instruction, and closing it disables
 * the popup, which ends that routine. The end panel shows whichever ending was chosen last.
 */
#include "games/frame/game_start_over_popup.h"

#include "games/frame/game_frame_button.h"
#include "model/game_instructions.h"
#include "model/sound_constants.h"
#include "shell/ui_art.h"

// Games without a case get only their clip and keep the default move and art of StartPanelHelp.
// GAME04, for example, gets a drag over "grid_tile".
StartPanelHelp StartPanelHelp::ForGame(GameType gameType) {
    StartPanelHelp help{GameInstructions::Clip(gameType)};
    switch (gameType) {
        case GameType::GAME02:
            help.move = HowToHand::Move::Tap;
            help.targetArt = "game08_car";
            break;
        case GameType::GAME04:
        case GameType::GAME05:
            help.move = HowToHand::Move::Drag;
            help.targetArt = "grid_tile";
            break;
        case GameType::GAME07:
            help.move = HowToHand::Move::Drag;
            help.targetArt = "lotus_leaf";
            break;
        default:
            break;
    }
    return help;
}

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
    // Turns the stars on again after the line above that hid them; they stay unseen because the
    // end panel around them is closed.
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

void GameStartOverPopup::SetGameStartInstructionText(GameType gameType) {
    startInstructionText->text = std::string(GameInstructions::Text(gameType));
}

void GameStartOverPopup::SetStartPanelHelp(const StartPanelHelp& help) {
    startPanelHelp = help;
    // Without this each call would add one more listener, and after three games a single tap would
    // speak three times.
    instructionListenButton->RemoveAllListeners();
    instructionListenButton->AddListener([this] { PlayInstruction(); });
}

// The swap lasts until Initialize; showing or hiding the panel does not bring the start button
// back.
void GameStartOverPopup::SetStartMessage(std::string_view message) {
    startMessageText->text = std::string(message);
    startMessageText->SetActive(true);
    startButton->SetActive(false);
}

void GameStartOverPopup::ShowStartPopup() {
    Show();
    startPopup->SetActive(true);
    bgImage->color = startBgColor;
    howToHand->Play(startPanelHelp.move,
                    startPanelHelp.targetArt.empty() ? nullptr : UiArt::Load(startPanelHelp.targetArt));
    StartRoutine(CoPlayStartEffectSound());
}

// Runs on this popup: closing the panel within the wait stops it, and the sound never plays;
// the instruction is spoken once the start sound is over.
engine::Routine GameStartOverPopup::CoPlayStartEffectSound() {
    co_await engine::Seconds(playWaitTime);
    PlayEffectSound(SoundConstants::GAME_START);
    co_await engine::Seconds(INSTRUCTION_WAIT_TIME);
    PlayInstruction();
}

void GameStartOverPopup::PlayInstruction() {
    // An empty clip keeps both the routine and the listen button silent.
    if (!startPanelHelp.instructionClip.empty()) ON_PLAY_INSTRUCTION(startPanelHelp.instructionClip);
}

void GameStartOverPopup::StopInstruction() {
    howToHand->Stop();
    ON_STOP_INSTRUCTION();
}

void GameStartOverPopup::HideStartPopup() {
    // Stops the voice only if the panel was open, so a second call does nothing more. The flag is
    // cleared before Hide, or OnDisable would stop the voice again.
    if (startPopup->ActiveSelf()) StopInstruction();
    startPopup->SetActive(false);
    Hide();
}

void GameStartOverPopup::OnDisable() {
    // Catches the popup being switched off from outside. ActiveSelf is the panel's own flag and
    // stays set when a parent goes inactive; the null check covers a popup disabled before its
    // panel is assigned.
    if (startPopup && startPopup->ActiveSelf()) StopInstruction();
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

// Title, stars and sound follow the last setter called, so the ending must be chosen before this.
// The start panel is not closed here.
void GameStartOverPopup::ShowGameOverPopup() {
    ON_SHOW_END(isMissonClear);
    Show();
    overPopup->SetActive(true);
    bgImage->color = clearBgColor;
    PlayEffectSound(isMissonClear ? SoundConstants::MISSION_CLEAR : SoundConstants::GAME_OVER);
}

// The chosen ending is kept, so showing the panel again repeats it unless a setter or Initialize
// changes it.
void GameStartOverPopup::HideGameOverPopup() {
    overPopup->SetActive(false);
    Hide();
}
