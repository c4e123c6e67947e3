// The length of a PCM WAV file, read from its header (the course's own speech and music files).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace course {

struct WavInfo {
    int rate = 0;
    int channels = 0;
    int64_t frames = 0;
    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0; }
};

std::optional<WavInfo> ReadWavInfo(const std::string& path);

}  // namespace course
