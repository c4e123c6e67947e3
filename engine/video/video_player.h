#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/node.h"
#include "engine/video/video_decoder.h"

namespace engine {

class AudioChannel;
class Texture;
class VideoSession;
struct VideoFrame;

// Plays a video file into a texture, its sound into an audio channel. Opening, probing and
// decoding run on a decode thread; the frame loop only copies the due picture into the texture.
// While the sound plays on its channel the sound is the clock: a picture is shown when the
// channel has played up to its time, and a picture that is late is dropped, never the sound.
// Without sound playback follows the frame clock. On the virtual clock (headless) every picture
// is shown, in order, at its time, however slow the decoder is: the frame waits for it.
// Events arrive in Update, on the main thread.
class VideoPlayer : public Node {
public:
    explicit VideoPlayer(std::string nodeName = "VideoPlayer");
    ~VideoPlayer() override;
    const char* ClassName() const override { return "VideoPlayer"; }

    // A new source stops what plays.
    void SetSource(std::string path);
    const std::string& Source() const { return source_; }

    // Opens the source off the main thread; onPrepared follows on a later frame. A file that
    // cannot be opened sends onError (LastFailure says whether the file or the machine is at
    // fault) and the player stays unprepared; without an onError it logs why (Logger::Error).
    // A file found cut while it plays does the same where a whole one would reach its end.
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
    // The number of the picture the texture holds (kept after Stop); -1 before the first.
    int64_t ShownFrame() const { return shownFrame_; }
    double FrameRate() const { return frameRate_; }
    // Pictures skipped because a later one was due already (a slow frame), since the last prepare.
    int64_t DroppedFrames() const { return droppedFrames_; }
    // Why the last prepare or playback failed; empty (None) when it did not.
    const std::string& LastError() const { return lastError_.text; }
    VideoFailure LastFailure() const { return lastError_.failure; }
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
    Callback<VideoPlayer*> onError;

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
    void AdvanceClock();
    void PresentDueFrame();
    // Virtual clock only: waits (in real time) until `count` pictures are ready; false when the
    // file ended first or the decoder is stuck.
    bool AwaitPictures(int count);
    bool SoundIsPlaying() const;
    void CheckEnd();
    void Fail(VideoError error);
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
    // The frame of the last open or seek: its answer is taken from the next frame on, however
    // fast the decoder, so a run is the same on every machine.
    uint64_t askedInFrame_ = 0;
    int64_t frameCount_ = 0;
    int64_t currentFrame_ = 0;
    int64_t shownFrame_ = -1;
    bool pictureShown_ = false;  // since the last prepare: currentFrame_ is on screen
    double frameRate_ = 0;
    double clock_ = 0;  // seconds of video shown
    // The sound clock: clock_ was soundAnchor_ when the channel had played soundAnchorTime_.
    bool soundClock_ = false;
    double soundAnchor_ = 0;
    double soundAnchorTime_ = 0;
    int64_t droppedFrames_ = 0;
    VideoError lastError_;
};

}  // namespace engine
