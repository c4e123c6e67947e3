#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/memory_account.h"

namespace engine {

// A decoded sound, held in the mixer's own format (48 kHz, interleaved stereo, 16-bit) so the
// audio thread only copies and scales. Immutable once made, so it may be shared across threads.
class SoundClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // Decodes WAV, OGG or FLAC bytes (any rate, any channel count). Safe on any thread.
    // Returns null and fills `error` (when given) if the bytes are not a sound libsndfile reads.
    static std::shared_ptr<SoundClip> Decode(std::span<const uint8_t> bytes, std::string name,
                                             std::string* error);
    // Wraps samples that are already interleaved stereo at kSampleRate.
    static std::shared_ptr<SoundClip> FromSamples(std::vector<int16_t> interleavedStereo, std::string name);

    const std::string& Name() const { return name_; }
    int64_t FrameCount() const { return static_cast<int64_t>(samples_.size() / kChannels); }
    float Length() const { return static_cast<float>(FrameCount()) / kSampleRate; }
    std::span<const int16_t> Samples() const { return samples_; }

private:
    SoundClip(std::vector<int16_t> samples, std::string name)
        : samples_(std::move(samples)),
          name_(std::move(name)),
          account_(MemoryKind::SoundClips, static_cast<int64_t>(samples_.capacity() * sizeof(int16_t))) {}

    std::vector<int16_t> samples_;
    std::string name_;
    AccountedBytes account_;
};

}  // namespace engine
