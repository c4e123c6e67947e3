/*
 * Keeps the fill and the knob at the same point and reports where to seek. The callback fires when
 * a gesture ends, not at each drag step.
 */
#include "media/video_player_progress_bar.h"

void VideoPlayerProgressBar::SetParts(engine::Image* base, engine::Image* fill, engine::UINode* thumb) {
    VideoPlayerBar::SetParts(base, fill);
    thumbImage = thumb;
}

void VideoPlayerProgressBar::Initialize() {
    InitializeTouch(FullFillSize());
    // Touch stays off until the owner enables it.
    SetInteractable(false);
    SetProgress(0);
}

void VideoPlayerProgressBar::SetProgress(float amount) {
    SetFill(amount);
    if (thumbImage) thumbImage->SetAnchoredPosition({amount * fillImageSizeVector.x, 0});
}

void VideoPlayerProgressBar::SetInteractable(bool enable) {
    if (touchAreaImage) touchAreaImage->raycastTarget = enable;
}

void VideoPlayerProgressBar::SetProgressPoint(engine::Vec2 screenPoint, bool useSeek) {
    const float rate = RateAt(screenPoint);
    // Holds the last point the finger picked; SetProgress alone leaves it unchanged.
    progressRate = rate;
    SetProgress(rate);
    if (useSeek) ON_SEEK_PLAYER(rate);
}
