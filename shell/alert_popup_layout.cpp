#include "shell/alert_popup_layout.h"

#include "shell/shell_style.h"

AlertPopup* AlertPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<AlertPopup>("AlertPopup");
    ShellStyle::Stretch(popup);
    ShellStyle::AddDimmer(popup);
    auto* panel = ShellStyle::AddPanel(popup, {1160, 640}, {0, 0});
    popup->alertText = ShellStyle::AddLabel(panel, "alertText", 56, ShellStyle::NAVY, {1060, 220}, {0, 140});
    popup->errorText =
        ShellStyle::AddLabel(panel, "errorText", 42, ShellStyle::SOFT_NAVY, {1060, 110}, {0, -10});
    ShellStyle::FitInside(popup->alertText, 40);
    ShellStyle::FitInside(popup->errorText, 24);
    popup->okButton = ShellStyle::AddPillButton(panel, "okButton", "OK", ShellStyle::OK_GREEN, {0, -200});
    popup->SetActive(false);
    return popup;
}
