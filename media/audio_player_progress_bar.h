// The audio player's progress bar: the video player's bar with a (543, 41) fill; the player only
// shows progress on it.
#pragma once

#include "media/video_player_progress_bar.h"

class AudioPlayerProgressBar : public VideoPlayerProgressBar {
public:
    explicit AudioPlayerProgressBar(std::string nodeName = "AudioPlayerProgressBar")
        : VideoPlayerProgressBar(std::move(nodeName)) {}
    const char* ClassName() const override { return "AudioPlayerProgressBar"; }

protected:
    engine::Vec2 FullFillSize() const override { return {543, 41}; }
};
