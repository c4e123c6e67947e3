/*
 * Runs what surrounds a round: a start panel, an end panel, a right or wrong mark that calls back
 * after a delay, and a row of step icons. The layout functions at the end create the nodes and
 * fill the private pointers, so they come before any Initialize or Show call. The popup and the
 * mark do not play sounds themselves but hand sound names to ON_PLAY_EFFECT_SOUND, which the owner
 * connects.
 */
#include "games/pond/game_frame_stand_in.h"

#include "app/shell_style.h"
#include "app/ui_art.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

void GameStartOverPopup::Initialize() {
    startPopup->SetActive(false);
    overPopup->SetActive(false);
    // Counts as cleared unless the owner sets it to false before ShowGameOverPopup, which picks
    // its sound by it.
    isMissonClear = true;
    SetActive(false);
}

void GameStartOverPopup::SetStartAction(engine::Callback<> start) {
    // Without the clearing, a second call would leave both actions on the button and one tap would
    // run them both.
    startButton->RemoveAllListeners();
    startButton->AddListener([this, start] {
        ON_PLAY_EFFECT_SOUND("normal_click");
        start();
    });
}

void GameStartOverPopup::SetRetryAction(engine::Callback<> retry) {
    retryButton->RemoveAllListeners();
    retryButton->AddListener([this, retry] {
        ON_PLAY_EFFECT_SOUND("normal_click");
        retry();
    });
}

void GameStartOverPopup::SetGameStartInstructionText(GameType gameType) {
    // Every type other than GAME06 gets the dragging text.
    startInstructionText->text = gameType == GameType::GAME06
                                     ? "Tap on the cards to match the pictures with the correct words."
                                     : "Drag your finger across the words to complete the sentence.";
}

void GameStartOverPopup::ShowStartPopup() {
    // Popup and panel both have to be switched on, because Initialize and the Hide calls switch
    // both off.
    SetActive(true);
    startPopup->SetActive(true);
    // An alpha of 219 out of 255 is about 86% black; the end panel dims less, with 128, about
    // half.
    bgImage->color = engine::Color::FromRGBA8(0, 0, 0, 219);
    StartRoutine(CoPlayStartEffectSound());
}

engine::Routine GameStartOverPopup::CoPlayStartEffectSound() {
    co_await engine::Seconds(0.5f);
    ON_PLAY_EFFECT_SOUND("gamestart");
}

void GameStartOverPopup::HideStartPopup() {
    startPopup->SetActive(false);
    SetActive(false);
}

void GameStartOverPopup::ShowGameOverPopup() {
    SetActive(true);
    overPopup->SetActive(true);
    bgImage->color = engine::Color::FromRGBA8(0, 0, 0, 128);
    ON_PLAY_EFFECT_SOUND(isMissonClear ? "mission_clear" : "gameover");
}

void GameStartOverPopup::HideGameOverPopup() {
    overPopup->SetActive(false);
    SetActive(false);
}

void GameDisplayCorrect::Initialize() {
    Hide();
}

// Returns at once; CoShow calls endShowAction showWaitTime seconds later. The mark stays on screen
// after that until Hide is called, so the action or its owner has to do it.
void GameDisplayCorrect::Show(bool isCorrect, engine::Callback<> endShowAction) {
    displayImage->sprite = isCorrect ? correctSprite : wrongSprite;
    // Back to half size each time: the tween leaves the image at full size, and a second Show
    // would have nothing to grow from.
    displayImage->localScale = {0.5f, 0.5f};
    ON_END_SHOW = std::move(endShowAction);
    SetActive(true);
    engine::Tweens::Scale(displayImage, 1.f, 0.5f).Ease(engine::Ease::OutBounce);
    ON_PLAY_EFFECT_SOUND(isCorrect ? "correct" : "wrong");
    StartRoutine(CoShow());
}

engine::Routine GameDisplayCorrect::CoShow() {
    co_await engine::Seconds(showWaitTime);
    ON_END_SHOW();
}

void GameDisplayCorrect::Hide() {
    SetActive(false);
}

void ProgressStepComponent::Initialize(int max) {
    // Drops the icons of an earlier call, so the row can be rebuilt for another number of steps.
    DestroyObj();
    for (int i = 0; i < max; ++i) {
        auto* icon = AddChild<engine::Image>("stepIcon" + std::to_string(i));
        icon->SetSize({64, 64});
        // Centres the row with 76 units between icons: for max 5 the x values are -152, -76, 0, 76
        // and 152, for max 2 they are -38 and 38.
        icon->SetAnchoredPosition({(static_cast<float>(i) - (static_cast<float>(max) - 1) / 2) * 76, 0});
        icon->raycastTarget = false;
        progressImages.push_back(icon);
    }
    // Puts deactiveSprite on every icon, so both sprites should be set before Initialize; one set
    // later shows only at the next SetProgress.
    SetProgress(0);
}

void ProgressStepComponent::SetProgress(int current) {
    progress = current;
    for (size_t i = 0; i < progressImages.size(); ++i) {
        // Lights the first `current` icons: 2 lights icons 0 and 1, 0 lights none, and a value
        // past the last icon lights them all.
        progressImages[i]->sprite = static_cast<int>(i) < current ? activeSprite : deactiveSprite;
    }
}

void ProgressStepComponent::DestroyObj() {
    for (auto* icon : progressImages) icon->Destroy();
    // The vector holds plain pointers, so it is emptied together with the icons; SetProgress would
    // otherwise write to destroyed ones.
    progressImages.clear();
}

// Both panels share the one bgImage, whose colour the Show calls set. The buttons have no action
// yet and both panels are still on: Initialize, SetStartAction and SetRetryAction have to follow.
GameStartOverPopup* GameFrameStandInLayout::BuildStartOverPopup(engine::UINode* parent) {
    auto* popup = parent->AddChild<GameStartOverPopup>("startOverPopup");
    ShellStyle::Stretch(popup);
    popup->bgImage = popup->AddChild<engine::Image>("bgImage");
    ShellStyle::Stretch(popup->bgImage);
    popup->startPopup = popup->AddChild<engine::UINode>("startPopup");
    ShellStyle::Stretch(popup->startPopup);
    ShellStyle::AddPanel(popup->startPopup, {1200, 560}, {0, 0});
    popup->startInstructionText = ShellStyle::AddLabel(popup->startPopup, "startInstructionText", 56,
                                                       ShellStyle::NAVY, {1080, 260}, {0, 90});
    popup->startInstructionText->wordWrap = true;
    popup->startInstructionText->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    popup->startButton =
        ShellStyle::AddPillButton(popup->startPopup, "startButton", "Start", ShellStyle::OK_GREEN, {0, -150});
    popup->overPopup = popup->AddChild<engine::UINode>("overPopup");
    ShellStyle::Stretch(popup->overPopup);
    ShellStyle::AddPanel(popup->overPopup, {1000, 560}, {0, 0});
    auto* title = ShellStyle::AddLabel(popup->overPopup, "overPopupTextImage", 96, ShellStyle::NAVY,
                                       {900, 200}, {0, 110});
    title->text = "Mission Clear!";
    title->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    popup->retryButton =
        ShellStyle::AddPillButton(popup->overPopup, "retryButton", "Again", ShellStyle::OK_GREEN, {0, -150});
    return popup;
}

GameDisplayCorrect* GameFrameStandInLayout::BuildDisplayCorrect(engine::UINode* parent) {
    auto* display = parent->AddChild<GameDisplayCorrect>("displayCorrect");
    ShellStyle::Stretch(display);
    display->displayImage = display->AddChild<engine::Image>("displayImage");
    display->displayImage->SetSize({420, 420});
    display->displayImage->raycastTarget = false;
    display->correctSprite = UiArt::Load("mark_correct");
    display->wrongSprite = UiArt::Load("mark_wrong");
    return display;
}

// Makes only the empty container: the icons come with Initialize, and the two sprites are left for
// the caller to set.
ProgressStepComponent* GameFrameStandInLayout::BuildProgress(engine::UINode* parent, engine::Vec2 position) {
    auto* progress = parent->AddChild<ProgressStepComponent>("progressStepComponent");
    progress->SetSize({400, 70});
    progress->SetAnchoredPosition(position);
    return progress;
}
