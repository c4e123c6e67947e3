#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/node.h"

namespace engine {

class AudioChannel;
class Texture;
class VideoSession;
struct VideoFrame;

// Plays a video file into a texture, its sound into an audio channel. Opening, probing and
// decoding run on a decode thread; the frame loop only copies the due picture into the texture.
// Playback follows the frame clock (virtual when headless: there every picture is shown, in order,
// at its time, however slow the decoder is). Events arrive in Update, on the main thread.
class VideoPlayer : public Node {
public:
    explicit VideoPlayer(std::string nodeName = "VideoPlayer");
    ~VideoPlayer() override;
    const char* ClassName() const override { return "VideoPlayer"; }

    // A new source stops what plays.
    void SetSource(std::string path);
    const std::string& Source() const { return source_; }

    // Opens the source off the main thread; onPrepared follows on a later frame. A file that
    // cannot be opened logs why (Logger::Error) and the player stays unprepared.
    void Prepare();
    // Prepares first when needed, then plays from the current frame.
    void Play();
    void Pause();
    // Back to unprepared at frame 0; the texture keeps the last picture.
    void Stop();
    // Shows frame `frame` exactly (clamped to the video); onSeekCompleted once it is shown.
    // Needs a prepared video; playback, if on, goes on from there.
    void Seek(int64_t frame);

    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsSeeking() const { return seeking_; }

    int64_t FrameCount() const { return frameCount_; }
    int64_t CurrentFrame() const { return currentFrame_; }
    double FrameRate() const { return frameRate_; }
    // The picture, the video's size; null until the first prepare.
    const std::shared_ptr<Texture>& OutputTexture() const { return output_; }
    void ReleaseTexture() { output_.reset(); }

    // The channel the sound plays on (its volume and mute apply). It must outlive its use
    // here; the player never touches it when destroyed.
    void SetAudioOutput(AudioChannel* channel);
    void SetAudioTrackEnabled(bool enabled);
    bool AudioTrackEnabled() const { return audioTrackEnabled_; }

    Callback<VideoPlayer*> onPrepared;
    Callback<VideoPlayer*> onSeekCompleted;
    Callback<VideoPlayer*> onEndReached;

protected:
    void Update() override;
    // A paused or stopped player waits for a call, not for the clock.
    bool UpdateNeedsFrames() const override {
        return !retiring_.empty() || (session_ && (!prepared_ || playing_ || seeking_));
    }

private:
    void RetireSession();
    void JoinFinishedSessions();
    void CheckPrepared();
    void StartPlayback();
    bool FinishSeek();
    void PresentDueFrame();
    void CheckEnd();
    // The oldest decoded picture of the current seek (older ones are dropped), or null.
    const VideoFrame* FrontFrame();
    void ShowFrontFrame();
    void AttachSound();
    void DetachSound();
    void UpdateSoundWanted();
    double FrameTime(int64_t frame) const { return static_cast<double>(frame) / frameRate_; }

    std::string source_;
    std::unique_ptr<VideoSession> session_;
    std::vector<std::unique_ptr<VideoSession>> retiring_;  // stopping off the frame loop
    std::shared_ptr<Texture> output_;
    AudioChannel* audioOutput_ = nullptr;
    bool audioTrackEnabled_ = true;

    bool prepared_ = false;
    bool playOnPrepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool seeking_ = false;
    bool ended_ = false;
    uint64_t generation_ = 0;
    int64_t frameCount_ = 0;
    int64_t currentFrame_ = 0;
    double frameRate_ = 0;
    double clock_ = 0;  // seconds of video shown, on the frame clock
};

}  // namespace engine
