/*
 * Drives screen changes through two static stacks, one of open screens and one of the actions that
 * close them. AddPopup pushes onto both; back pops one pair and runs its action, while home
 * unwinds them down to the first screen. After a push or a close, CheckNavigatorVisible shows the
 * buttons while an action remains and otherwise hides them with the unit label. Initialize needs
 * the pointers that the layout sets, so it runs after the build.
 */
#include "shell/tobalo_navigator.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "model/sound_constants.h"
#include "shell/alert_popup.h"
#include "shell/app_exit_popup.h"
#include "shell/download_alert_popup.h"
#include "shell/ui_popup.h"

void TobaloNavigator::Initialize() {
    homeButton->AddListener([this] { OnClickHomeButton(); });
    backButton->AddListener([this] { OnClickBackButton(); });
    // The stacks are static and may still hold pointers to the screens of an earlier navigator.
    popupList.clear();
    backButtonActionList.clear();
    ON_CHECK_NAVIGATOR_VISIBLLE = [this] { CheckNavigatorVisible(); };
    stacksOwner = this;
    Hide();
    HideUnitDisplay();
}

void TobaloNavigator::OnDestroy() {
    // The statics outlive this navigator; nothing may call back into it.
    if (stacksOwner != this) return;
    stacksOwner = nullptr;
    ON_CHECK_NAVIGATOR_VISIBLLE.Reset();
    popupList.clear();
    backButtonActionList.clear();
}

void TobaloNavigator::Show() {
    homeButton->SetActive(true);
    backButton->SetActive(true);
}

void TobaloNavigator::Hide() {
    homeButton->SetActive(false);
    backButton->SetActive(false);
}

void TobaloNavigator::setBtnDefault() {
    homeButton->sprite = homeImgDef;
    backButton->sprite = backImgDef;
}

void TobaloNavigator::setBtnFlashCard() {
    homeButton->sprite = homeImgFlash;
    backButton->sprite = backImgFlash;
}

void TobaloNavigator::ShowUnitDisplay(int unit) {
    unitDisplayGroup->SetActive(true);
    unitText->text = "Unit " + std::to_string(unit);
}

void TobaloNavigator::HideUnitDisplay() {
    unitDisplayGroup->SetActive(false);
}

void TobaloNavigator::AddPopup(UIPopup* popup, engine::Callback<> backAction) {
    popupList.push_back(popup);
    backButtonActionList.push_back(std::move(backAction));
    ON_CHECK_NAVIGATOR_VISIBLLE();
}

void TobaloNavigator::ShowPopup(UIPopup* next, UIPopup* from, MotionType motion,
                                engine::Callback<> backAction) {
    next->ShowWithMotion(motion);
    from->HideWithMotion(motion);
    // Without a back action only the visible screen changes and the stacks stay as they are, which
    // suits a step back whose entry is already popped.
    if (backAction) AddPopup(next, std::move(backAction));
}

// Needs a non-empty list, since back() on an empty vector is undefined; callers test the action
// stack first.
UIPopup* TobaloNavigator::PopPopup() {
    UIPopup* popup = popupList.back();
    popupList.pop_back();
    return popup;
}

void TobaloNavigator::PopAndRunBackAction() {
    // Moved out and popped before it runs, so the action may push a new entry without disturbing
    // its own.
    engine::Callback<> action = std::move(backButtonActionList.back());
    backButtonActionList.pop_back();
    action();
}

void TobaloNavigator::OnClickBackButton() {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    if (backButtonActionList.empty()) {
        exitPopup->Show();
        return;
    }
    CloseTopPopup();
}

void TobaloNavigator::CloseTopPopup() {
    if (backButtonActionList.empty()) return;
    PopPopup();
    PopAndRunBackAction();
    CheckNavigatorVisible();
}

void TobaloNavigator::OnClickHomeButton() {
    PlayEffectSound(SoundConstants::NORMAL_CLCIK);
    // Taken before the loop, which shrinks the stack on each pass.
    const size_t n = backButtonActionList.size();
    if (n == 0) return;
    for (size_t i = 1; i <= n; ++i) {
        if (n >= 3 && i != 1 && i != n) {
            // The screens in between are not shown again by the actions above them.
            PopAndRunBackAction();
            PopPopup()->Hide();
            continue;
        }
        UIPopup* popup = PopPopup();
        // With two screens open, the first action has just shown the lower one again, so it is
        // hidden before its own action brings in the first screen.
        if (n < 3 && i != 1) popup->Hide();
        PopAndRunBackAction();
    }
    CheckNavigatorVisible();
}

void TobaloNavigator::BackButtonAction() {
    // An open dialog takes the key even if it refuses to close, so the screens below never react
    // to it.
    if (alertPopup->IsShow()) {
        HideAlert();
        return;
    }
    if (downloadAlertPopup->IsShow()) {
        HideDownloadAlert();
        return;
    }
    OnClickBackButton();
}

void TobaloNavigator::CheckNavigatorVisible() {
    if (!backButtonActionList.empty()) {
        Show();
        return;
    }
    Hide();
    HideUnitDisplay();
}

void TobaloNavigator::ShowAlert(std::string_view alert, std::string_view error, engine::Callback<> close) {
    alertPopup->Show(alert, error, std::move(close));
}

void TobaloNavigator::ShowAlert(const AlertMessage& message, engine::Callback<> close) {
    alertPopup->Show(message, std::move(close));
}

void TobaloNavigator::HideAlert() {
    alertPopup->Hide();
}

void TobaloNavigator::ShowDownloadAlert(std::string_view alert, std::optional<std::string_view> addString,
                                        engine::Callback<> confirm, engine::Callback<> cancel) {
    downloadAlertPopup->Show(alert, addString, std::move(confirm), std::move(cancel));
}

void TobaloNavigator::HideDownloadAlert() {
    downloadAlertPopup->Hide();
}
