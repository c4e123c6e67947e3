/*
 * Applies one rate to both the fill and the audio channel, if there is one.
 */
#include "media/video_player_sound_bar.h"

#include "engine/audio/audio_channel.h"

void VideoPlayerSoundBar::Initialize(engine::AudioChannel* source) {
    audioSource = source;
    if (audioSource) audioSource->SetMute(false);
    InitializeTouch({174, 16});
    SetVolume(1);
}

void VideoPlayerSoundBar::SetVolume(float amount) {
    volumeRate = amount;
    SetFill(amount);
    if (audioSource) audioSource->SetVolume(amount);
}

// Each drag step is heard at once, so the end of the gesture needs no special case.
void VideoPlayerSoundBar::SetVolumePoint(engine::Vec2 screenPoint, bool) {
    SetVolume(RateAt(screenPoint));
}
