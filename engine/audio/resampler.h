#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SwrContext;
struct AVChannelLayout;

namespace engine {

// Converts PCM of any sample format, rate and channel layout into the mixer's format
// (48 kHz interleaved stereo int16) with libswresample, which downmixes and filters properly.
class Resampler {
public:
    // `sampleFormat` is an AVSampleFormat. Null and `error` filled when libswresample refuses.
    static std::unique_ptr<Resampler> Create(int sampleFormat, int sampleRate, const AVChannelLayout& layout,
                                             std::string* error);
    ~Resampler();

    // Appends the conversion of `frames` input frames to `out`; `planes` as FFmpeg lays them out
    // (one pointer for interleaved formats). Null `planes` drains what the filter still holds.
    bool Convert(const uint8_t* const* planes, int frames, std::vector<int16_t>& out);

private:
    explicit Resampler(SwrContext* context) : context_(context) {}

    SwrContext* context_;
};

}  // namespace engine
