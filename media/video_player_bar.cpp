/*
 * Turns pointer events on a bar into points for the subclass and sizes the fill. The parts come in
 * through SetParts, and InitializeTouch must follow before SetFill or RateAt can give a result.
 * Taps and drags then end in PickPoint, which the subclass defines.
 */
#include "media/video_player_bar.h"

#include <algorithm>

void VideoPlayerBar::SetParts(engine::Image* base, engine::Image* fill) {
    baseImage = base;
    fillImage = fill;
}

void VideoPlayerBar::InitializeTouch(engine::Vec2 fullFillSize) {
    baseRectTf = baseImage;
    fillImageRectTf = fillImage;
    touchAreaImage = this;
    fillImageSizeVector = fullFillSize;
    // Read once, so the bar needs its final width before this call.
    touchLength = Size().x;
    isPointerDown = false;
    isDarg = false;
}

void VideoPlayerBar::SetFill(float amount) {
    if (fillImageRectTf)
        fillImageRectTf->SetSizeDelta({amount * fillImageSizeVector.x, fillImageSizeVector.y});
}

float VideoPlayerBar::RateAt(engine::Vec2 screenPoint) {
    transPoint = ScreenToLocal(screenPoint);
    // On a bar 1030 wide, local x 515 gives 0.5; a finger past either end gives 0 or 1, and a zero
    // length gives 0 instead of a division by zero.
    return touchLength > 0 ? std::clamp(transPoint.x / touchLength, 0.0f, 1.0f) : 0.0f;
}

void VideoPlayerBar::OnPointerDown(const engine::PointerEvent&) {
    isPointerDown = true;
}

void VideoPlayerBar::OnPointerUp(const engine::PointerEvent& event) {
    if (!isPointerDown) return;
    isPointerDown = false;
    PickPoint(event.position, true);
}

void VideoPlayerBar::OnBeginDrag(const engine::PointerEvent&) {
    isPointerDown = false;  // the release after a drag must not pick a second time
    isDarg = true;
    OnDragStarted();
}

void VideoPlayerBar::OnDrag(const engine::PointerEvent& event) {
    if (isDarg) PickPoint(event.position, false);
}

void VideoPlayerBar::OnEndDrag(const engine::PointerEvent& event) {
    isDarg = false;
    PickPoint(event.position, true);
}
