/*
 * Runs the start and end panels, the correct/wrong mark and the row of step icons, and builds
 * their nodes. The Build functions must come first, since the other methods use the node pointers
 * without checking them. Control returns to the game through callbacks: a button plays its click
 * and then runs the action it was given, and the mark calls back once its waiting time is over.
 * Sounds are only requested by name through ON_PLAY_EFFECT_SOUND.
 */
#include "games/driving/frame_stand_ins.h"

#include "app/shell_style.h"
#include "app/ui_art.h"
#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
constexpr engine::Color kLit = engine::Color::FromRGBA8(0xFF, 0xC8, 0x2E);
constexpr engine::Color kUnlit = engine::Color::FromRGBA8(0xFF, 0xFF, 0xFF, 0x90);
constexpr float kStepSpacing = 90;
}  // namespace

void GameStartOverPopup::Initialize() {
    startPopup->SetActive(false);
    overPopup->SetActive(false);
    // Clearing the mission is the default result; a lost game has to call SetGameOverTextImage
    // before the end panel is shown.
    SetMissionClearTextImage();
    Hide();
}

void GameStartOverPopup::Connect(engine::Button* button, engine::Callback<> action,
                                 GameStartOverPopup* popup) {
    // Old listeners go first, so setting an action again replaces it instead of running both on
    // one press.
    button->RemoveAllListeners();
    button->AddListener([popup, action] {
        popup->ON_PLAY_EFFECT_SOUND("normal_click");
        action();
    });
}

void GameStartOverPopup::SetStartAction(engine::Callback<> start) {
    Connect(startButton, std::move(start), this);
}

void GameStartOverPopup::SetRetryAction(engine::Callback<> retry) {
    Connect(retryButton, std::move(retry), this);
}

// Every type other than GAME02 gets the left/right instruction.
void GameStartOverPopup::SetGameStartInstructionText(GameType gameType) {
    startInstructionText->text =
        gameType == GameType::GAME02
            ? "Tap on the screen to reach the correct word."
            : "Tap left or right to move the \ncharacter under the correct word/letter.";
}

void GameStartOverPopup::ShowStartPopup() {
    Show();
    startPopup->SetActive(true);
    // Alpha 219 of 255 darkens the game to about 86%, while the end panel's 128 leaves about half
    // of it showing.
    bgImage->color = engine::Color::FromRGBA8(0, 0, 0, 219);
    StartRoutine(CoPlayStartEffectSound());
}

// The sound follows the panel by playWaitTime. Nothing waits for it, so the start button does not
// depend on it.
engine::Routine GameStartOverPopup::CoPlayStartEffectSound() {
    co_await engine::Seconds(playWaitTime);
    ON_PLAY_EFFECT_SOUND("gamestart");
}

void GameStartOverPopup::HideStartPopup() {
    startPopup->SetActive(false);
    Hide();
}

void GameStartOverPopup::SetMissionClearTextImage() {
    overPopupTextImage->text = "Mission Clear!";
    starsGroup->SetActive(true);
    isMissonClear = true;
}

void GameStartOverPopup::SetGameOverTextImage() {
    overPopupTextImage->text = "Game Over";
    starsGroup->SetActive(false);
    isMissonClear = false;
}

// The text, the stars and the sound all follow the result set beforehand, so
// SetMissionClearTextImage or SetGameOverTextImage belongs before this call.
void GameStartOverPopup::ShowGameOverPopup() {
    Show();
    overPopup->SetActive(true);
    bgImage->color = engine::Color::FromRGBA8(0, 0, 0, 128);
    ON_PLAY_EFFECT_SOUND(isMissonClear ? "mission_clear" : "gameover");
}

void GameStartOverPopup::HideGameOverPopup() {
    overPopup->SetActive(false);
    Hide();
}

void GameDisplayCorrect::Initialize() {
    SetEnableDisplayImage(false);
    Hide();
}

void GameDisplayCorrect::Show(bool isCorrect, engine::Callback<> endShowAction) {
    displayImage->text = isCorrect ? "\xE2\xAD\x95" : "\xE2\x9D\x8C";  // red circle, cross
    SetEnableDisplayImage(true);
    // Stored before the routine starts, because CoShow calls whatever is held here when the wait
    // ends.
    ON_END_SHOW = std::move(endShowAction);
    SetActive(true);
    ON_PLAY_EFFECT_SOUND(isCorrect ? "correct" : "wrong");
    StartRoutine(CoShow());
}

// Only reports that the time is up. The mark stays visible until someone calls Hide, usually from
// the callback's side.
engine::Routine GameDisplayCorrect::CoShow() {
    co_await engine::Seconds(showWaitTime);
    ON_END_SHOW();
}

void GameDisplayCorrect::Hide() {
    SetEnableDisplayImage(false);
    SetActive(false);
}

void GameDisplayCorrect::SetEnableDisplayImage(bool enable) {
    displayImage->SetActive(enable);
    if (enable) {
        engine::Tweens::Scale(displayImage, 1, 0.5f).Ease(engine::Ease::OutBounce);
    } else {
        // Back to half size while hidden, so that the next showing has something to grow from when
        // it bounces to full size.
        displayImage->localScale = {0.5f, 0.5f};
    }
}

// The layout's own icon is step 0, and max - 1 copies are added beside it: for max 4 they sit 90,
// 180 and 270 to its right. Clearing the list only drops pointers, so DestroyObj must come before
// a second call to remove the earlier copies.
void ProgressStepComponent::Initialize(int max) {
    maxStep = max;
    progressImages.clear();
    progressImages.push_back(stepIcon);
    for (int i = 1; i < max; ++i) {
        auto* icon = AddChild<engine::Image>("stepIcon" + std::to_string(i));
        icon->sprite = stepIcon->sprite;
        icon->SetSizeDelta(stepIcon->SizeDelta());
        icon->SetAnchoredPosition(stepIcon->AnchoredPosition() + engine::Vec2{kStepSpacing * i, 0});
        progressImages.push_back(icon);
    }
    SetProgress(0);
}

void ProgressStepComponent::SetProgress(int current) {
    progress = current;
    for (size_t i = 0; i < progressImages.size(); ++i) {
        // Icons with an index below current are lit: 2 lights icons 0 and 1. Zero lights none, and
        // a value past the end lights them all.
        progressImages[i]->color = static_cast<int>(i) < current ? kLit : kUnlit;
    }
}

void ProgressStepComponent::DestroyObj() {
    // Starts at 1 because icon 0 belongs to the layout and is needed by the next Initialize.
    for (size_t i = 1; i < progressImages.size(); ++i) progressImages[i]->Destroy();
    progressImages.clear();
}

GameStartOverPopup* FrameStandInLayout::BuildStartOverPopup(engine::UINode* parent) {
    auto* popup = parent->AddChild<GameStartOverPopup>("startOverPopup");
    ShellStyle::Stretch(popup);
    popup->bgImage = popup->AddChild<engine::Image>("bgImage");
    ShellStyle::Stretch(popup->bgImage);

    popup->startPopup = popup->AddChild<engine::UINode>("startPopup");
    ShellStyle::Stretch(popup->startPopup);
    engine::Image* card = ShellStyle::AddPanel(popup->startPopup, {1300, 560}, {0, 0});
    popup->startInstructionText =
        ShellStyle::AddLabel(card, "startInstructionText", 60, ShellStyle::NAVY, {1200, 240}, {0, 110});
    popup->startButton =
        ShellStyle::AddPillButton(card, "startButton", "Start", ShellStyle::OK_GREEN, {0, -150});

    popup->overPopup = popup->AddChild<engine::UINode>("overPopup");
    ShellStyle::Stretch(popup->overPopup);
    engine::Image* end = ShellStyle::AddPanel(popup->overPopup, {1100, 600}, {0, 0});
    popup->overPopupTextImage =
        ShellStyle::AddLabel(end, "overPopupTextImage", 110, ShellStyle::NAVY, {1000, 180}, {0, 120});
    popup->starsGroup =
        ShellStyle::AddLabel(end, "starsGroup", 90, engine::Color::White(), {800, 120}, {0, 260});
    // The field is a plain UINode because the popup only switches it on and off; AddLabel made it
    // a Text, so the cast holds.
    static_cast<engine::Text*>(popup->starsGroup)->text = "\xE2\xAD\x90\xE2\xAD\x90\xE2\xAD\x90";  // stars
    popup->retryButton =
        ShellStyle::AddPillButton(end, "retryButton", "Again", ShellStyle::OK_GREEN, {0, -160});
    return popup;
}

GameDisplayCorrect* FrameStandInLayout::BuildDisplayCorrect(engine::UINode* parent) {
    auto* display = parent->AddChild<GameDisplayCorrect>("displayCorrect");
    display->SetSizeDelta({400, 400});
    display->displayImage =
        ShellStyle::AddLabel(display, "displayImage", 300, engine::Color::White(), {400, 400}, {0, 0});
    return display;
}

ProgressStepComponent* FrameStandInLayout::BuildProgress(engine::UINode* parent, engine::Vec2 position) {
    auto* bar = parent->AddChild<ProgressStepComponent>("progressStepComponent");
    // Both anchors sit on the parent's (1, 1) corner, so position is an offset from there. Further
    // icons extend to the right, so x must leave room for them.
    bar->SetAnchors({1, 1}, {1, 1});
    bar->SetSizeDelta({80, 80});
    bar->SetAnchoredPosition(position);
    bar->stepIcon = bar->AddChild<engine::Image>("stepIcon");
    bar->stepIcon->sprite = UiArt::Load("dot");
    bar->stepIcon->SetSizeDelta({70, 70});
    bar->stepIcon->raycastTarget = false;
    return bar;
}
