/*
 * Drives playback of a video from the frame loop by polling a session whose decode thread fills a
 * queue of pictures. Update first carries a pending prepare or seek to its answer, then, while
 * playing, advances the clock, shows the picture due at that time and checks for the end, in that
 * order. The clock follows the audio channel while that plays the session's sound, and frame time
 * otherwise. A generation number, raised by each seek, ties queued pictures and the end state to
 * the latest request. State is settled before a callback runs, since a callback may call back into
 * the player.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/audio_channel.h"
#include "engine/core/frame_wait.h"
#include "engine/core/logger.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/video/video_session.h"

namespace engine {
namespace {
// Picture times are compared in seconds; this absorbs the rounding of frame / rate.
constexpr double kTimeSlack = 1e-7;
// How long a virtual frame waits for a picture before it goes on without it.
constexpr auto kVirtualPictureWait = std::chrono::seconds(2);
}  // namespace

VideoPlayer::VideoPlayer(std::string nodeName) : Node(std::move(nodeName)) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetSource(std::string path) {
    Stop();
    source_ = std::move(path);
}

void VideoPlayer::Prepare() {
    // A session without prepared_ is still opening, so a second call must not start another.
    if (prepared_ || session_) return;
    if (source_.empty()) {
        Logger::Error("VideoPlayer " + name + ": no source to prepare");
        return;
    }
    session_ = std::make_unique<VideoSession>(source_, output_);
    askedInFrame_ = Time::FrameCount();
    UpdateSoundWanted();
}

void VideoPlayer::Play() {
    if (!prepared_) {
        // Only remembers the wish; CheckPrepared calls Play again once the session is ready.
        playOnPrepared_ = true;
        Prepare();
        return;
    }
    // Seek sets seeking_, so StartPlayback below does nothing yet; FinishSeek starts the sound
    // once the first picture is back.
    if (ended_) Seek(0);
    playing_ = true;
    paused_ = false;
    StartPlayback();
}

void VideoPlayer::StartPlayback() {
    if (!audioOutput_ || !session_ || audioOutput_->Stream() != session_->Sound() || seeking_) return;
    if (audioOutput_->IsPaused()) {
        audioOutput_->Resume();
    } else if (!audioOutput_->IsPlaying()) {
        audioOutput_->Play();
    }
    // Ties the two time scales together: with clock_ at 5.0 s and the channel at 2.0 s, a later
    // channel time of 2.5 s gives 5.5 s in AdvanceClock. The anchor must be retaken after each
    // pause or seek, which is why those clear soundClock_.
    soundClock_ = true;
    soundAnchor_ = clock_;
    soundAnchorTime_ = audioOutput_->Time();
}

bool VideoPlayer::SoundIsPlaying() const {
    return soundClock_ && audioOutput_ && session_ && audioOutput_->Stream() == session_->Sound() &&
           audioOutput_->IsPlaying();
}

void VideoPlayer::AdvanceClock() {
    if (SoundIsPlaying()) {
        clock_ = soundAnchor_ + (static_cast<double>(audioOutput_->Time()) - soundAnchorTime_);
    } else {
        clock_ += Time::DeltaTime();
    }
}

void VideoPlayer::Pause() {
    // A pause while the file is still opening cancels the pending Play, but the opening itself
    // goes on.
    playOnPrepared_ = false;
    if (!prepared_) return;
    playing_ = false;
    paused_ = true;
    soundClock_ = false;
    if (audioOutput_ && session_ && audioOutput_->Stream() == session_->Sound()) audioOutput_->Pause();
}

void VideoPlayer::Stop() {
    // Must come before RetireSession: it compares the channel's stream with session_->Sound(), and
    // session_ is null afterwards.
    DetachSound();
    RetireSession();
    prepared_ = playOnPrepared_ = playing_ = paused_ = seeking_ = ended_ = soundClock_ = pictureShown_ =
        false;
    currentFrame_ = 0;
    clock_ = 0;
}

void VideoPlayer::Seek(int64_t frame) {
    if (!prepared_) {
        Logger::Error("VideoPlayer " + name + ": seek to frame " + std::to_string(frame) +
                      " before prepared");
        return;
    }
    // With 100 frames, 250 becomes 99 and -3 becomes 0; a frame count of 0 still gives frame 0.
    frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(frameCount_ - 1, 0));
    session_->RequestSeek(frame, ++generation_);
    askedInFrame_ = Time::FrameCount();
    seeking_ = true;
    ended_ = false;
    soundClock_ = false;
    if (audioOutput_ && audioOutput_->Stream() == session_->Sound() && audioOutput_->IsPlaying()) {
        audioOutput_->Pause();
    }
}

void VideoPlayer::SetAudioOutput(AudioChannel* channel) {
    if (channel == audioOutput_) return;
    // Runs while audioOutput_ is still the old channel, so that one lets go of the session's
    // stream.
    DetachSound();
    audioOutput_ = channel;
    if (prepared_) AttachSound();
    UpdateSoundWanted();
}

void VideoPlayer::SetAudioTrackEnabled(bool enabled) {
    audioTrackEnabled_ = enabled;
    UpdateSoundWanted();
    if (!enabled && session_) session_->Sound()->Clear();  // silent at once, not a second later
}

void VideoPlayer::UpdateSoundWanted() {
    if (session_) session_->SetSoundWanted(audioTrackEnabled_ && audioOutput_);
}

void VideoPlayer::AttachSound() {
    if (!audioOutput_ || !session_) return;
    audioOutput_->SetStream(session_->Sound());
    audioOutput_->Stop();
    // True when the channel is swapped during playback; the clock is then anchored anew to the new
    // channel.
    if (playing_) StartPlayback();
}

void VideoPlayer::DetachSound() {
    if (!audioOutput_ || !session_ || audioOutput_->Stream() != session_->Sound()) return;
    audioOutput_->Stop();
    audioOutput_->SetStream(nullptr);
}

void VideoPlayer::RetireSession() {
    if (!session_) return;
    session_->RequestStop();
    // Kept alive until Finished() holds, when a later Update destroys it; UpdateNeedsFrames asks
    // for frames until then.
    retiring_.push_back(std::move(session_));
}

void VideoPlayer::JoinFinishedSessions() {
    std::erase_if(retiring_, [](const auto& s) { return s->Finished(); });
}

void VideoPlayer::Update() {
    if (!retiring_.empty()) JoinFinishedSessions();
    const bool asked = Time::FrameCount() == askedInFrame_;
    if (session_ && !prepared_ && !asked) CheckPrepared();
    if (!prepared_) return;
    // An unanswered seek holds the clock and the picture. FinishSeek also returns false when its
    // callback stopped the player or sought again.
    if (seeking_ && (asked || !FinishSeek())) return;
    if (!playing_) {
        FrontFrame();  // frees the slots of stale pictures for the decode thread
        return;
    }
    AdvanceClock();
    PresentDueFrame();
    CheckEnd();
}

void VideoPlayer::CheckPrepared() {
    switch (session_->GetState()) {
        case VideoSession::State::Opening:
            return;
        case VideoSession::State::Failed:
            Fail(session_->Error());
            return;
        case VideoSession::State::Ready:
            break;
    }
    const VideoInfo& info = session_->Info();
    frameCount_ = info.frameCount;
    frameRate_ = info.frameRate;
    output_ = session_->Output();
    // Pictures decoded before any seek are expected to carry generation 0; the first Seek raises
    // it to 1.
    generation_ = 0;
    droppedFrames_ = 0;
    lastError_ = {};
    prepared_ = true;
    AttachSound();
    Logger::Log("VideoPlayer " + name + " prepared " + source_ + ": " + std::to_string(info.width) + "x" +
                std::to_string(info.height) + ", " + std::to_string(frameCount_) + " frames");
    onPrepared(this);
    // onPrepared may have called Stop and then Play, which leaves playOnPrepared_ set for a new
    // session; testing prepared_ keeps that wish until the new session is ready.
    if (playOnPrepared_ && prepared_) {
        playOnPrepared_ = false;
        Play();
    }
}

const VideoFrame* VideoPlayer::FrontFrame() {
    // The generation is checked on the frame itself: the decode thread may publish a picture of
    // the previous seek at any moment, but never one of an older seek after a newer one.
    FrameQueue& frames = session_->Frames();
    const VideoFrame* f;
    while ((f = frames.Peek(0)) && f->generation != generation_) frames.PopFront();
    return f;
}

void VideoPlayer::ShowFrontFrame() {
    FrameQueue& frames = session_->Frames();
    VideoFrame* f = frames.Front();
    if (output_) output_->SwapYuv420(f->planes);  // no copy: the slot takes the old picture
    currentFrame_ = f->number;
    shownFrame_ = f->number;
    pictureShown_ = true;
    // Comes last, because the decode thread may refill the slot once it is popped.
    frames.PopFront();
}

bool VideoPlayer::FinishSeek() {
    // Read before the queue: if the last picture and the end arrived between the two checks, the
    // other order could see an empty queue and an ended file, and miss that picture.
    bool ended = session_->HasEnded(generation_);
    if (FrontFrame()) {
        ShowFrontFrame();
    } else if (!ended) {
        return false;
    }
    clock_ = FrameTime(currentFrame_);
    seeking_ = false;
    if (playing_) StartPlayback();
    onSeekCompleted(this);
    return prepared_ && !seeking_;
}

// At 25 frames per second with clock_ at 0.10 and pictures 1, 2 and 3 queued, picture 1 is dropped
// because 2 (0.08) is due too, 2 is shown, and 3 (0.12) stays for a later frame.
void VideoPlayer::PresentDueFrame() {
    FrameQueue& frames = session_->Frames();
    auto due = [&](int64_t frame) { return FrameTime(frame) <= clock_ + kTimeSlack; };
    for (;;) {
        const VideoFrame* f = FrontFrame();
        // On the virtual clock every due picture is decoded before the frame goes on, so that
        // the same pictures show (and drop) on any machine.
        const bool wait = Time::IsVirtual() && !session_->HasEnded(generation_);
        if (!f) {
            // Until a first picture is shown, the one to wait for is currentFrame_ itself, not its
            // successor.
            const int64_t wanted = pictureShown_ ? currentFrame_ + 1 : currentFrame_;
            if (wait && due(wanted) && AwaitPictures(1)) continue;
            return;
        }
        if (!due(f->number)) return;
        const VideoFrame* next = frames.Peek(1);  // published after f, so of the same generation
        if (!next && wait && due(f->number + 1) && AwaitPictures(2)) continue;
        if (next && due(next->number)) {
            frames.PopFront();  // late: the later picture is due as well
            ++droppedFrames_;
            continue;
        }
        ShowFrontFrame();
    }
}

bool VideoPlayer::AwaitPictures(int count) {
    const FrameWait wait;
    FrameQueue& frames = session_->Frames();
    auto limit = std::chrono::steady_clock::now() + kVirtualPictureWait;
    while (!frames.Peek(count - 1)) {
        // A single remaining picture counts as success even when two were asked for: the caller
        // loops, no longer waits because the file has ended, and shows it.
        if (session_->HasEnded(generation_)) return !!frames.Peek(0);
        if (std::chrono::steady_clock::now() > limit) {
            Logger::Error("VideoPlayer " + name + ": the decoder gave no picture in time");
            // With frame 10 shown at 25 frames per second the clock goes back to 0.44, so the time
            // lost waiting does not make later pictures count as late.
            clock_ = FrameTime(currentFrame_ + 1);  // a stuck decoder holds the clock instead
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void VideoPlayer::Fail(VideoError error) {
    lastError_ = std::move(error);
    if (!onError) Logger::Error("VideoPlayer " + name + " cannot play " + source_ + ": " + lastError_.text);
    // Stop leaves lastError_ alone and runs before onError, so the handler can read the error and
    // prepare another source at once.
    Stop();
    onError(this);
}

void VideoPlayer::CheckEnd() {
    bool ended = session_->HasEnded(generation_);
    // The last picture keeps its full duration: frame 99 at 25 frames per second ends at 4.0 s,
    // not at 3.96. A cut file is likewise reported only after its decoded pictures have been
    // shown.
    if (!ended || FrontFrame() || clock_ + kTimeSlack < FrameTime(currentFrame_ + 1)) return;
    if (VideoError broken = session_->EndError(generation_); broken.failure != VideoFailure::None) {
        Fail(std::move(broken));
        return;
    }
    playing_ = false;
    // The session stays prepared, so a later Play can rewind with Seek(0) instead of opening the
    // file again.
    ended_ = true;
    soundClock_ = false;
    if (audioOutput_ && audioOutput_->Stream() == session_->Sound()) audioOutput_->Stop();
    onEndReached(this);
}

}  // namespace engine
