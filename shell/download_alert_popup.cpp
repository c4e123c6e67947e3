/*
 * Runs the alert's cycle: Show stores the callbacks, fills the texts and wires the buttons, and a
 * click passes through Hide before it reaches its callback.
 */
#include "shell/download_alert_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

void DownloadAlertPopup::Show(std::string_view alert, std::optional<std::string_view> addString,
                              engine::Callback<> confirm, engine::Callback<> cancel) {
    ON_CONFIRM = std::move(confirm);
    ON_CANCEL = std::move(cancel);
    alertText->text = std::string(alert);
    addText->text = std::string(addString.value_or(""));
    // Presence decides, not content: an empty addString still puts the question at y 126 instead
    // of 99.
    alertTextRectTf->SetAnchoredPosition(addString ? QUESTION_POSITION_WITH_LINE : QUESTION_POSITION_ALONE);
    SetActive(true);
    // Show can run again with no Hide between, and listeners would then pile up.
    okButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    okButton->AddListener([this] { OnClickOkButton(); });
    cancelButton->AddListener([this] { OnClickCancel(); });
    isShow = true;
}

void DownloadAlertPopup::Hide() {
    alertText->text.clear();
    addText->text.clear();
    okButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    SetActive(false);
    isShow = false;
}

void DownloadAlertPopup::OnClickOkButton() {
    // Hiding comes first; in the other order an alert opened by the callback would be closed again
    // at once.
    Hide();
    ON_CONFIRM();
}

void DownloadAlertPopup::OnClickCancel() {
    Hide();
    ON_CANCEL();
}
