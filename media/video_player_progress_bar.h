// The video player's progress bar: shows the current frame as a fill and seeks where it is
// tapped; a drag holds the player paused, the fill follows the finger and the release seeks.
#pragma once

#include "engine/core/callback.h"
#include "media/video_player_bar.h"

class VideoPlayerProgressBar : public VideoPlayerBar {
public:
    explicit VideoPlayerProgressBar(std::string nodeName = "VideoPlayerProgressBar")
        : VideoPlayerBar(std::move(nodeName)) {}
    const char* ClassName() const override { return "VideoPlayerProgressBar"; }

    engine::Callback<float> ON_SEEK_PLAYER;
    engine::Callback<> ON_PAUSE_PLAYER;

    // The authored parts: the track, its fill and the knob at the fill's end (may be null).
    void SetParts(engine::Image* base, engine::Image* fill, engine::UINode* thumb);
    void Initialize();
    void SetProgress(float amount);
    void SetInteractable(bool enable);
    bool Interactable() const { return touchAreaImage && touchAreaImage->raycastTarget; }
    void SetProgressPoint(engine::Vec2 screenPoint, bool useSeek);
    float ProgressRate() const { return progressRate; }

protected:
    // The size of the filled part at full length.
    virtual engine::Vec2 FullFillSize() const { return {1030, 16}; }
    void PickPoint(engine::Vec2 screenPoint, bool useSeek) override {
        SetProgressPoint(screenPoint, useSeek);
    }
    void OnDragStarted() override { ON_PAUSE_PLAYER(); }

private:
    engine::UINode* thumbImage = nullptr;  // the knob at the fill's end, for a finger to find
    float progressRate = 0;
};
