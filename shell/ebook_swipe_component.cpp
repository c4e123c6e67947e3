/*
 * Sorts a press and its release into a right swipe, a left swipe or a tap, using a threshold
 * scaled from reference units to the current screen width.
 */
#include "shell/ebook_swipe_component.h"

#include "model/ebook_constants.h"
#include "model/ebook_utils.h"

EbookSwipeComponent::EbookSwipeComponent(std::string nodeName) : UINode(std::move(nodeName)) {
    raycastTarget = true;
}

void EbookSwipeComponent::Initialize(int distance) {
    swipeDistance = distance;
    CheckSwipeDistance();
}

void EbookSwipeComponent::CheckSwipeDistance() {
    displayWidthRate =
        static_cast<float>(EbookUtils::GetScreenWidth()) / static_cast<float>(EbookConstants::CANVAS_WIDTH);
    // Cut to whole pixels: 260 units on a 1280-wide screen are 173.33, so the threshold is 173.
    checkDistance = static_cast<int>(displayWidthRate * static_cast<float>(swipeDistance));
}

void EbookSwipeComponent::OnPointerDown(const engine::PointerEvent& event) {
    onPointerDown = true;
    mouseDownVector = event.position;
}

void EbookSwipeComponent::OnPointerUp(const engine::PointerEvent& event) {
    // Without a press there is no starting point to measure from.
    if (!onPointerDown) return;
    // The screen may have changed size since the press (rotation, window resize).
    CheckSwipeDistance();
    const float distance = mouseDownVector.x - event.position.x;
    // Both comparisons are strict, so a move of exactly the threshold is a tap.
    if (distance > static_cast<float>(checkDistance)) {
        ON_SWIPE_ACTION(EbookSwipeType::RIGHT);  // the finger moved left: next page
    } else if (distance < -static_cast<float>(checkDistance)) {
        ON_SWIPE_ACTION(EbookSwipeType::LEFT);
    } else {
        ON_NONE_SWIPE_ACTION(event);
    }
    // Ends the press, so a second release is ignored.
    onPointerDown = false;
}
