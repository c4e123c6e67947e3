#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_stream.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/background_job.h"
#include "engine/video/frame_queue.h"
#include "engine/video/video_decoder.h"

namespace engine {

class Texture;

// The decode thread of one prepared video: opens and probes the file, then decodes ahead into a
// few picture slots and the sound ring until stopped. The player talks to it without waiting.
// Opening and each seek's first picture count as background jobs, so that the headless clock
// sees them after the same frames on any machine.
class VideoSession {
public:
    enum class State { Opening, Ready, Failed };
    static constexpr int kPictureSlots = 4;
    // Sound runs ahead of the pictures by the decoder's delay: at a few pictures a second that
    // is more than a second.
    static constexpr int kSoundFrames = SoundClip::kSampleRate * 3;

    // `reusable` is kept as the output when the video has its size (no new 3 MB per prepare).
    VideoSession(std::string path, std::shared_ptr<Texture> reusable);
    ~VideoSession();  // stops the thread and waits for it
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

    State GetState() const { return state_.load(std::memory_order_acquire); }
    // Once Ready (or Failed, for Error):
    const VideoInfo& Info() const { return info_; }
    const VideoError& Error() const { return error_; }
    const std::shared_ptr<Texture>& Output() const { return output_; }
    FrameQueue& Frames() { return *frames_; }
    const std::shared_ptr<AudioStream>& Sound() const { return sound_; }

    // Sound that nobody plays is dropped rather than left to fill the ring.
    void SetSoundWanted(bool wanted) { soundWanted_.store(wanted, std::memory_order_relaxed); }
    // Main thread. Pictures published from now on carry `generation`; the first one is frame
    // `frame`. The pictures waiting now are dropped.
    void RequestSeek(int64_t frame, uint64_t generation);
    // True once every picture of `generation` has been published (the file ended).
    bool HasEnded(uint64_t generation) const {
        return endedGeneration_.load(std::memory_order_acquire) == generation;
    }
    // Once HasEnded(generation): why the file ended there when it is broken (a cut file), else none.
    VideoError EndError(uint64_t generation) const;

    void RequestStop();
    // True once the thread's work is over, the file closed: destroying the session waits no longer.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }

private:
    void Run(std::string path, std::shared_ptr<Texture> reusable);
    void DecodeLoop(VideoDecoder& decoder);
    bool TakeSeek(int64_t* frame, uint64_t* generation);
    void WaitForCommand();
    void WriteSound(const std::vector<int16_t>& sound);
    // Decode thread: the seek of `generation` has its first picture (or the file ended).
    void SeekAnswered(uint64_t generation);
    void Ended(uint64_t generation, VideoError error);
    bool Interrupted() const;

    std::atomic<State> state_{State::Opening};
    VideoInfo info_;
    VideoError error_;
    std::shared_ptr<Texture> output_;
    std::unique_ptr<FrameQueue> frames_;
    std::shared_ptr<AudioStream> sound_ = std::make_shared<AudioStream>(kSoundFrames);
    std::atomic<bool> soundWanted_{true};

    mutable std::mutex commandLock_;
    std::condition_variable command_;
    std::atomic<bool> seekPending_{false};
    std::atomic<bool> stop_{false};
    int64_t seekFrame_ = 0;
    uint64_t seekGeneration_ = 0;
    std::atomic<uint64_t> endedGeneration_{UINT64_MAX};
    VideoError endError_;  // under commandLock_, of endedGeneration_
    std::atomic<bool> finished_{false};
    BackgroundJob opening_;
    std::optional<BackgroundJob> seekJob_;  // under commandLock_
    uint64_t seekJobGeneration_ = 0;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace engine
