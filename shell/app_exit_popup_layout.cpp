/*
 * Builds the exit question's node tree, hands the popup its two buttons and leaves it hidden; the
 * popup's Show attaches their listeners.
 */
#include "shell/app_exit_popup_layout.h"

#include "shell/shell_style.h"

AppExitPopup* AppExitPopupLayout::Build(engine::UINode* parent) {
    auto* popup = parent->AddChild<AppExitPopup>("AppExitPopup");
    ShellStyle::Stretch(popup);
    ShellStyle::AddDimmer(popup);
    auto* panel = ShellStyle::AddPanel(popup, {1060, 600}, {0, 0});
    auto* picture = ShellStyle::AddLabel(panel, "picture", 110, engine::Color::White(), {200, 150}, {0, 165});
    // The picture is an emoji in a text label, so it needs no image.
    picture->text = "👋";
    auto* question = ShellStyle::AddLabel(panel, "questionText", 58, ShellStyle::NAVY, {960, 120}, {0, 30});
    question->text = "Do you want to quit?";
    // Cancel and OK sit at mirrored x positions, -220 and 220, on one height.
    popup->cancelButton =
        ShellStyle::AddPillButton(panel, "cancelButton", "Cancel", ShellStyle::CANCEL_CORAL, {-220, -185});
    popup->okButton = ShellStyle::AddPillButton(panel, "okButton", "OK", ShellStyle::OK_GREEN, {220, -185});
    popup->SetActive(false);
    return popup;
}
