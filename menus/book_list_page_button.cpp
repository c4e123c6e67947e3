/*
 * Reports a click on release, provided that a press reached the same button first.
 */
#include "menus/book_list_page_button.h"

void BookListPageButton::OnPointerDown(const engine::PointerEvent& event) {
    Button::OnPointerDown(event);
    isDown = true;
}

void BookListPageButton::OnPointerUp(const engine::PointerEvent& event) {
    Button::OnPointerUp(event);
    if (isDown) ON_POINTER_CLICK();
    // Cleared so that a second release without a new press does nothing.
    isDown = false;
}

void BookListPageButton::SetButtonInteractable(bool isInteractable) {
    interactable = isInteractable;
}
