#include "engine/video/video_session.h"

#include <chrono>

#include "engine/audio/sound_clip.h"
#include "engine/core/logger.h"
#include "engine/render/texture.h"

namespace engine {

VideoSession::VideoSession(std::string path, std::shared_ptr<Texture> reusable)
    : thread_(&VideoSession::Run, this, std::move(path), std::move(reusable)) {}

VideoSession::~VideoSession() {
    RequestStop();
    thread_.join();
}

void VideoSession::RequestStop() {
    std::lock_guard guard(commandLock_);
    stop_.store(true);
    seekJob_.reset();
    if (GetState() == State::Ready) frames_->Interrupt();
    command_.notify_all();
}

void VideoSession::RequestSeek(int64_t frame, uint64_t generation) {
    // Stale pictures would hold the slots the seek's pictures need.
    while (frames_->Peek(0)) frames_->PopFront();
    std::lock_guard guard(commandLock_);
    seekJob_.emplace();
    seekJobGeneration_ = generation;
    seekFrame_ = frame;
    seekGeneration_ = generation;
    seekPending_.store(true);
    frames_->Interrupt();  // a decode thread waiting for a free slot takes the seek at once
    command_.notify_all();
}

bool VideoSession::TakeSeek(int64_t* frame, uint64_t* generation) {
    std::lock_guard guard(commandLock_);
    if (!seekPending_.load()) return false;
    seekPending_.store(false);
    *frame = seekFrame_;
    *generation = seekGeneration_;
    if (!stop_.load()) frames_->ClearInterrupt();  // a stop keeps the queue interrupted
    return true;
}

void VideoSession::SeekAnswered(uint64_t generation) {
    std::lock_guard guard(commandLock_);
    if (generation == seekJobGeneration_) seekJob_.reset();
}

void VideoSession::Ended(uint64_t generation, VideoError error) {
    {
        std::lock_guard guard(commandLock_);
        endError_ = std::move(error);
    }
    endedGeneration_.store(generation, std::memory_order_release);
    SeekAnswered(generation);
}

VideoError VideoSession::EndError(uint64_t generation) const {
    std::lock_guard guard(commandLock_);
    return HasEnded(generation) ? endError_ : VideoError{};
}

void VideoSession::WaitForCommand() {
    std::unique_lock guard(commandLock_);
    command_.wait(guard, [&] { return Interrupted(); });
}

bool VideoSession::Interrupted() const {
    return stop_.load() || seekPending_.load();
}

void VideoSession::Run(std::string path, std::shared_ptr<Texture> reusable) {
    auto decoder = VideoDecoder::Open(path, &error_);
    if (!decoder) {
        state_.store(State::Failed, std::memory_order_release);
        finished_.store(true, std::memory_order_release);
        opening_.End();
        return;
    }
    info_ = decoder->Info();
    bool sameSize = reusable && reusable->IsYuv420() && reusable->Width() == info_.width &&
                    reusable->Height() == info_.height;
    output_ = sameSize ? std::move(reusable) : Texture::CreateYuv420(info_.width, info_.height, path);
    frames_ = std::make_unique<FrameQueue>(kPictureSlots, decoder->PictureBytes());
    {
        // Under the command lock so that a stop racing with the start still interrupts the queue.
        std::lock_guard guard(commandLock_);
        state_.store(State::Ready, std::memory_order_release);
        if (stop_.load()) frames_->Interrupt();
    }
    opening_.End();
    DecodeLoop(*decoder);
    // Closed before the session counts as finished: closing joins the codec's own threads, which
    // would otherwise be the frame loop's wait when it drops the session.
    decoder.reset();
    finished_.store(true, std::memory_order_release);
}

void VideoSession::DecodeLoop(VideoDecoder& decoder) {
    uint64_t generation = 0;
    bool ended = false;
    VideoFrame* slot = nullptr;
    std::vector<int16_t> sound;
    sound.reserve(static_cast<size_t>(SoundClip::kSampleRate) / 4 * SoundClip::kChannels);
    VideoError error;
    while (!stop_.load()) {
        int64_t target = 0;
        if (TakeSeek(&target, &generation)) {
            std::string seekError;
            if (!decoder.SeekToFrame(target, &seekError)) Logger::Error(seekError);
            sound_->Clear();
            ended = false;
        }
        if (ended) {
            WaitForCommand();
            continue;
        }
        if (!slot) slot = frames_->AcquireFree();
        if (!slot) continue;  // interrupted by a seek or a stop
        sound.clear();
        switch (decoder.Next(slot->planes.data(), &slot->number, &sound, &error)) {
            case VideoDecoder::Result::Picture:
                slot->generation = generation;
                frames_->Publish(slot);
                slot = nullptr;
                SeekAnswered(generation);
                break;
            case VideoDecoder::Result::Sound:
                if (soundWanted_.load(std::memory_order_relaxed)) WriteSound(sound);
                break;
            case VideoDecoder::Result::Failed:
                ended = true;
                Ended(generation, std::move(error));
                error = {};
                break;
            case VideoDecoder::Result::End:
                ended = true;
                Ended(generation, {});
                break;
        }
    }
}

void VideoSession::WriteSound(const std::vector<int16_t>& sound) {
    const int16_t* next = sound.data();
    auto left = static_cast<int>(sound.size() / SoundClip::kChannels);
    // The ring drains at playback speed; wait for room unless told to do something else, or
    // unless no picture is waiting: then the player waits for one and the ring cannot drain, so
    // what does not fit is dropped.
    while (left > 0 && !Interrupted()) {
        int written = sound_->Write(next, left);
        next += written * SoundClip::kChannels;
        left -= written;
        if (left > 0 && !frames_->Peek(0)) break;
        if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace engine
