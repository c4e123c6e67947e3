#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// A bounded ring of mixer-format frames (48 kHz interleaved stereo int16) from one producer
// (a video's decode thread) to the mixer. The lock is held only for a copy, never to wait.
// The stream keeps time: frames a read asked for but did not get are owed, and the same number
// of frames written later are dropped, so that what plays stays at its time after an underrun.
class AudioStream {
public:
    explicit AudioStream(int capacityFrames);

    // Copies as many of `frames` as fit, after dropping what is owed; returns how many were
    // taken (dropped ones count as taken).
    int Write(const int16_t* interleaved, int frames);
    // Copies up to `frames` out; returns how many there were.
    int Read(int16_t* interleaved, int frames);
    // Drops everything buffered and owed (a seek or a stop).
    void Clear();

    int BufferedFrames() const;
    int CapacityFrames() const { return capacity_; }

private:
    mutable std::mutex lock_;
    std::vector<int16_t> ring_;
    int capacity_;
    int head_ = 0;  // next frame to read
    int count_ = 0;
    int64_t owed_ = 0;  // frames that played as silence and are dropped from the next writes
};

}  // namespace engine
