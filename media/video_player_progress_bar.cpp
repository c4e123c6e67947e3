#include "media/video_player_progress_bar.h"

#include <algorithm>

void VideoPlayerProgressBar::SetParts(engine::Image* base, engine::Image* fill, engine::UINode* thumb) {
    baseImage = base;
    fillImage = fill;
    thumbImage = thumb;
}

void VideoPlayerProgressBar::Initialize() {
    baseRectTf = baseImage;
    fillImageRectTf = fillImage;
    touchAreaImage = this;
    fillImageSizeVector = FullFillSize();
    totalProgress = Size().x;
    isPointerDown = false;
    isDarg = false;
    SetInteractable(false);
    SetProgress(0);
}

void VideoPlayerProgressBar::SetProgress(float amount) {
    if (fillImageRectTf)
        fillImageRectTf->SetSizeDelta({amount * fillImageSizeVector.x, fillImageSizeVector.y});
    if (thumbImage) thumbImage->SetAnchoredPosition({amount * fillImageSizeVector.x, 0});
}

void VideoPlayerProgressBar::SetInteractable(bool enable) {
    if (touchAreaImage) touchAreaImage->raycastTarget = enable;
}

void VideoPlayerProgressBar::SetProgressPoint(engine::Vec2 screenPoint, bool useSeek) {
    transPoint = ScreenToLocal(screenPoint);
    const float rate = totalProgress > 0 ? std::clamp(transPoint.x / totalProgress, 0.0f, 1.0f) : 0.0f;
    progressRate = rate;
    SetProgress(rate);
    if (useSeek) ON_SEEK_PLAYER(rate);
}

void VideoPlayerProgressBar::OnPointerDown(const engine::PointerEvent&) {
    isPointerDown = true;
}

void VideoPlayerProgressBar::OnPointerUp(const engine::PointerEvent& event) {
    if (!isPointerDown) return;
    isPointerDown = false;
    SetProgressPoint(event.position, true);
}

void VideoPlayerProgressBar::OnBeginDrag(const engine::PointerEvent&) {
    isPointerDown = false;  // the release after a drag must not seek a second time
    isDarg = true;
    ON_PAUSE_PLAYER();
}

void VideoPlayerProgressBar::OnDrag(const engine::PointerEvent& event) {
    if (isDarg) SetProgressPoint(event.position, false);
}

void VideoPlayerProgressBar::OnEndDrag(const engine::PointerEvent& event) {
    isDarg = false;
    SetProgressPoint(event.position, true);
}
