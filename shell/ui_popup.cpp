/*
 * Shows and hides a popup by switching it active or inactive at once; the motion type passed in is
 * ignored.
 */
#include "shell/ui_popup.h"

UIPopup::UIPopup() : popupTf(this) {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
}

void UIPopup::Show() {
    SetActive(true);
}

void UIPopup::Hide() {
    SetActive(false);
}

void UIPopup::ShowWithMotion(MotionType) {
    SetActive(true);
}

void UIPopup::HideWithMotion(MotionType) {
    SetActive(false);
}

void UIPopup::CompleteHideMotion() {
    SetActive(false);
}
