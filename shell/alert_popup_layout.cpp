/*
 * Builds the alert's node tree under a parent and hands the popup the pointers its Show and Hide
 * work on. The popup starts hidden.
 */
#include "shell/alert_popup_layout.h"

#include "shell/shell_style.h"

AlertPopup* AlertPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<AlertPopup>("AlertPopup");
    ShellStyle::Stretch(popup);
    ShellStyle::AddDimmer(popup);
    // The picture says it first; the words beside it; the technical reason small, under them.
    auto* panel = ShellStyle::AddPanel(popup, {1360, 700}, {0, 0});
    popup->alertImage = panel->AddChild<engine::Image>("alertImage");
    popup->alertImage->SetSizeDelta({220, 220});
    // Measured from centres, the picture spans x -610 to -390 and the two texts beside it, 900
    // wide around 130, start at -320, which leaves a gap of 70.
    popup->alertImage->SetAnchoredPosition({-500, 120});
    popup->alertImage->raycastTarget = false;
    popup->alertText = ShellStyle::AddLabel(panel, "alertText", 56, ShellStyle::NAVY, {900, 220}, {130, 170});
    popup->errorText =
        ShellStyle::AddLabel(panel, "errorText", 44, ShellStyle::SOFT_NAVY, {900, 120}, {130, 10});
    popup->detailText =
        ShellStyle::AddLabel(panel, "detailText", 28, ShellStyle::SOFT_NAVY, {1240, 90}, {0, -110});
    ShellStyle::FitInside(popup->alertText, 40);
    ShellStyle::FitInside(popup->errorText, 24);
    ShellStyle::FitInside(popup->detailText, 20);
    // SetDetailText switches this on only when there is a reason to show.
    popup->detailText->SetActive(false);
    popup->okButton = ShellStyle::AddPillButton(panel, "okButton", "OK", ShellStyle::OK_GREEN, {0, -240});
    popup->SetActive(false);
    return popup;
}
