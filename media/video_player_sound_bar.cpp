#include "media/video_player_sound_bar.h"

#include <algorithm>

#include "engine/audio/audio_channel.h"

void VideoPlayerSoundBar::SetParts(engine::Image* base, engine::Image* fill) {
    baseImage = base;
    fillImage = fill;
}

void VideoPlayerSoundBar::Initialize(engine::AudioChannel* source) {
    audioSource = source;
    if (audioSource) audioSource->SetMute(false);
    baseRectTf = baseImage;
    fillImageRectTf = fillImage;
    touchAreaImage = this;
    fillImageSizeVector = {174, 16};
    totalVolume = Size().x;
    isPointerDown = false;
    isDarg = false;
    SetVolume(1);
}

void VideoPlayerSoundBar::SetVolume(float amount) {
    volumeRate = amount;
    if (fillImageRectTf)
        fillImageRectTf->SetSizeDelta({amount * fillImageSizeVector.x, fillImageSizeVector.y});
    if (audioSource) audioSource->SetVolume(amount);
}

void VideoPlayerSoundBar::SetVolumePoint(engine::Vec2 screenPoint, bool) {
    transPoint = ScreenToLocal(screenPoint);
    SetVolume(totalVolume > 0 ? std::clamp(transPoint.x / totalVolume, 0.0f, 1.0f) : 0.0f);
}

void VideoPlayerSoundBar::OnPointerDown(const engine::PointerEvent&) {
    isPointerDown = true;
}

void VideoPlayerSoundBar::OnPointerUp(const engine::PointerEvent& event) {
    if (!isPointerDown) return;
    isPointerDown = false;
    SetVolumePoint(event.position, true);
}

void VideoPlayerSoundBar::OnBeginDrag(const engine::PointerEvent&) {
    isPointerDown = false;
    isDarg = true;
}

void VideoPlayerSoundBar::OnDrag(const engine::PointerEvent& event) {
    SetVolumePoint(event.position, false);
}

void VideoPlayerSoundBar::OnEndDrag(const engine::PointerEvent& event) {
    isDarg = false;
    SetVolumePoint(event.position, true);
}
