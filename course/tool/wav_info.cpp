/*
 * Walks the chunks of a RIFF/WAVE file up to the data chunk, taking rate, channels and frame size
 * from the fmt chunk on the way, and derives the frame count from the data size without reading
 * the samples.
 */
#include "course/tool/wav_info.h"

#include <cstring>
#include <fstream>

namespace course {

namespace {

uint32_t Le32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t Le16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavInfo info;
    int bytesPerFrame = 0;
    char chunk[8];
    while (in.read(chunk, 8)) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
            info.channels = Le16(fmt + 2);
            info.rate = static_cast<int>(Le32(fmt + 4));
            bytesPerFrame = Le16(fmt + 12);
            // Chunks are padded to an even length, and fmt may be longer than the 16 bytes read: a
            // size of 18 skips 2 more.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame size comes from fmt, so data found before it gives no result.
            if (bytesPerFrame <= 0) return std::nullopt;
            // Tools that stream may leave the size unset; the rest of the file is the data then.
            int64_t bytes = size;
            if (size == 0 || size == 0xFFFFFFFFu) {
                const auto here = in.tellg();
                in.seekg(0, std::ios::end);
                bytes = in.tellg() - here;
            }
            // At 4 bytes a frame, 176400 bytes are 44100 frames.
            info.frames = bytes / bytesPerFrame;
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace course
