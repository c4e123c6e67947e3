/*
 * Showing or hiding takes effect at once through SetActive, and the motion argument is ignored.
 */
#include "app/ui_popup.h"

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
