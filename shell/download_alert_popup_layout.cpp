/*
 * Builds the alert's nodes and stores them in the popup's private pointers. Show and Hide use
 * those without a null check, so a popup has to be built here before either is called.
 */
#include "shell/download_alert_popup_layout.h"

#include "shell/shell_style.h"

DownloadAlertPopup* DownloadAlertPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<DownloadAlertPopup>("DownloadAlertPopup");
    ShellStyle::Stretch(popup);
    ShellStyle::AddDimmer(popup);
    auto* panel = ShellStyle::AddPanel(popup, {1160, 660}, {0, 0});
    popup->alertText = ShellStyle::AddLabel(panel, "alertText", 54, ShellStyle::NAVY, {1060, 170},
                                            DownloadAlertPopup::QUESTION_POSITION_ALONE);
    // Show moves the label itself, so both pointers name the same node.
    popup->alertTextRectTf = popup->alertText;
    popup->addText = ShellStyle::AddLabel(panel, "addText", 44, ShellStyle::SOFT_NAVY, {1060, 80}, {0, -10});
    ShellStyle::FitInside(popup->alertText, 40);
    ShellStyle::FitInside(popup->addText, 28);
    popup->cancelButton =
        ShellStyle::AddPillButton(panel, "cancelButton", "Cancel", ShellStyle::CANCEL_CORAL, {-220, -210});
    popup->okButton = ShellStyle::AddPillButton(panel, "okButton", "OK", ShellStyle::OK_GREEN, {220, -210});
    // Starts hidden, in agreement with isShow, which begins as false.
    popup->SetActive(false);
    return popup;
}
