/*
 * Builds the navigator's node tree in code and fills the private pointers that TobaloNavigator
 * works with. Textures come first because the buttons take their default pictures from them, then
 * the unit label, then the dialogs. The caller still has to call Initialize, which connects the
 * clicks and hides the buttons and the label.
 */
#include "shell/tobalo_navigator_layout.h"

#include "shell/alert_popup_layout.h"
#include "shell/app_exit_popup_layout.h"
#include "shell/download_alert_popup_layout.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

constexpr engine::Vec2 kRoundButtonSize{140, 140};

// Anchors the button to the parent's top left corner, so the position is an offset from there and
// a negative y goes down. Back at x 110 and home at 275 are 165 apart, which leaves 25 between two
// buttons 140 wide.
engine::Button* AddRoundButton(engine::UINode* parent, std::string name,
                               std::shared_ptr<engine::Texture> sprite, engine::Vec2 position) {
    auto* button = parent->AddChild<engine::Button>(std::move(name));
    button->sprite = std::move(sprite);
    button->SetAnchors({0, 1}, {0, 1});
    button->SetSizeDelta(kRoundButtonSize);
    button->SetAnchoredPosition(position);
    return button;
}

}  // namespace

TobaloNavigator* TobaloNavigatorLayout::Build(engine::UINode* parent) {
    auto* navigator = parent->AddChild<TobaloNavigator>("TobaloNavigator");
    ShellStyle::Stretch(navigator);
    navigator->homeImgDef = UiArt::Load("home");
    navigator->backImgDef = UiArt::Load("back");
    navigator->homeImgFlash = UiArt::Load("home_flash");
    navigator->backImgFlash = UiArt::Load("back_flash");
    navigator->backButton = AddRoundButton(navigator, "backButton", navigator->backImgDef, {110, -105});
    navigator->homeButton = AddRoundButton(navigator, "homeButton", navigator->homeImgDef, {275, -105});

    auto* group = navigator->AddChild<engine::Image>("unitDisplayGroup");
    group->sprite = UiArt::Load("pill");
    group->type = engine::ImageType::Sliced;
    group->borders = {56, 56, 56, 56};
    // The label is only for reading, so it does not take pointer input.
    group->raycastTarget = false;
    group->SetAnchors({0.5f, 1}, {0.5f, 1});
    group->SetSizeDelta({320, 120});
    group->SetAnchoredPosition({0, -100});
    navigator->unitDisplayGroup = group;
    navigator->unitText = ShellStyle::AddLabel(group, "unitText", 60, ShellStyle::NAVY, {320, 112}, {0, 4});

    // Built after the buttons and the label so that the dialogs lie above them, with the alert
    // last, as the back key also asks it first.
    navigator->exitPopup = AppExitPopupLayout::Build(navigator);
    navigator->downloadAlertPopup = DownloadAlertPopupLayout::Build(navigator);
    navigator->alertPopup = AlertPopupLayout::Build(navigator);
    return navigator;
}
