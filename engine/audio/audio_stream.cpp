/*
 * Passes stereo frames from a writer to the mixer through a fixed ring. Write appends behind the
 * buffered frames and Read takes from the head. Both share a count of owed frames, which Read
 * raises when it runs short and Write pays off first.
 */
#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/sound_clip.h"

namespace engine {
namespace {
constexpr int kCh = SoundClip::kChannels;
}

AudioStream::AudioStream(int capacityFrames)
    : ring_(static_cast<size_t>(std::max(capacityFrames, 1)) * kCh), capacity_(std::max(capacityFrames, 1)) {}

int AudioStream::Write(const int16_t* interleaved, int frames) {
    std::lock_guard guard(lock_);
    frames = std::max(frames, 0);
    // With 2 frames owed, a write of 5 skips its first 2 and offers 3 to the ring.
    const auto late = static_cast<int>(std::min<int64_t>(owed_, frames));
    owed_ -= late;
    interleaved += late * kCh;
    int n = std::clamp(frames - late, 0, capacity_ - count_);
    int tail = (head_ + count_) % capacity_;
    // Splits a copy that wraps: with capacity 4, tail 3 and 3 frames, one goes at the end and two
    // at the start.
    int first = std::min(n, capacity_ - tail);
    std::memcpy(&ring_[static_cast<size_t>(tail) * kCh], interleaved, sizeof(int16_t) * kCh * first);
    std::memcpy(ring_.data(), interleaved + first * kCh, sizeof(int16_t) * kCh * (n - first));
    count_ += n;
    return late + n;
}

int AudioStream::Read(int16_t* interleaved, int frames) {
    std::lock_guard guard(lock_);
    int n = std::clamp(frames, 0, count_);
    owed_ += std::max(frames, 0) - n;
    int first = std::min(n, capacity_ - head_);
    std::memcpy(interleaved, &ring_[static_cast<size_t>(head_) * kCh], sizeof(int16_t) * kCh * first);
    std::memcpy(interleaved + first * kCh, ring_.data(), sizeof(int16_t) * kCh * (n - first));
    head_ = (head_ + n) % capacity_;
    count_ -= n;
    return n;
}

void AudioStream::Clear() {
    std::lock_guard guard(lock_);
    head_ = 0;
    count_ = 0;
    owed_ = 0;
}

int AudioStream::BufferedFrames() const {
    std::lock_guard guard(lock_);
    return count_;
}

}  // namespace engine
