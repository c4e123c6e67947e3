// The video player's volume bar: a tap or a drag sets the volume of the video's sound channel
// (independent of its mute).
#pragma once

#include "media/video_player_bar.h"

namespace engine {
class AudioChannel;
}

class VideoPlayerSoundBar : public VideoPlayerBar {
public:
    explicit VideoPlayerSoundBar(std::string nodeName = "VideoPlayerSoundBar")
        : VideoPlayerBar(std::move(nodeName)) {}
    const char* ClassName() const override { return "VideoPlayerSoundBar"; }

    // Unmutes `source` and sets it to full volume.
    void Initialize(engine::AudioChannel* source);
    void SetVolume(float amount);
    void SetVolumePoint(engine::Vec2 screenPoint, bool useSeek);
    float VolumeRate() const { return volumeRate; }

protected:
    void PickPoint(engine::Vec2 screenPoint, bool useSeek) override { SetVolumePoint(screenPoint, useSeek); }

private:
    engine::AudioChannel* audioSource = nullptr;
    float volumeRate = 1;
};
