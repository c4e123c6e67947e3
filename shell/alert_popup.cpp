/*
 * Fills the alert's picture and texts, wires the OK button and runs the caller's action once OK is
 * pressed. Both Show overloads end in the one taking an AlertMessage, and Hide undoes it unless
 * closing is barred.
 */
#include "shell/alert_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/ui_art.h"

void AlertPopup::Show(std::string_view alert, std::string_view error, engine::Callback<> closeAction) {
    Show(AlertMessage{std::string(alert), std::string(error)}, std::move(closeAction));
}

void AlertPopup::Show(const AlertMessage& message, engine::Callback<> closeAction) {
    const std::string_view alert = message.alert, error = message.error;
    alertImage->sprite = UiArt::Load(message.picture);
    SetDetailText(message.detail);
    ON_CONFIRM = std::move(closeAction);
    SetAlertText(alert);
    SetErrorText(error);
    SetActive(true);
    // Shown again while open, OK must still answer once.
    okButton->RemoveAllListeners();
    okButton->AddListener([this] { OnClickOkButton(); });
    isShow = true;
    // Each Show allows closing again, so a caller that wants to bar it must call CanClose(false)
    // afterwards.
    canClose = true;
}

void AlertPopup::Hide() {
    if (!canClose) return;
    SetAlertText("");
    SetErrorText("");
    SetDetailText("");
    okButton->RemoveAllListeners();
    SetActive(false);
    isShow = false;
}

void AlertPopup::OnClickOkButton() {
    // Hiding first lets the action show this alert again without it being hidden straight after.
    Hide();
    ON_CONFIRM();
}

void AlertPopup::SetButtonInteraction(bool enable) {
    okButton->interactable = enable;
}

void AlertPopup::SetAlertText(std::string_view text) {
    alertText->text = std::string(text);
}

void AlertPopup::SetErrorText(std::string_view text) {
    errorText->text = std::string(text);
}

void AlertPopup::SetDetailText(std::string_view text) {
    detailText->text = text.empty() ? std::string() : "Details: " + std::string(text);
    // "timeout" reads "Details: timeout"; an empty reason switches the line off.
    detailText->SetActive(!text.empty());
}
