// Decodes a video start to end exactly as the player's decode thread does (pictures as YUV 4:2:0
// planes, sound to the mixer's format), as fast as it can. bench/video_decode.sh times it against ffmpeg.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/video/video_decoder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s VIDEO\n", argv[0]);
        return 2;
    }
    engine::VideoError error;
    auto decoder = engine::VideoDecoder::Open(argv[1], &error);
    if (!decoder) {
        std::fprintf(stderr, "%s\n", error.text.c_str());
        return 1;
    }
    std::vector<uint8_t> planes(decoder->PictureBytes());
    std::vector<int16_t> sound;
    long pictures = 0;
    for (int64_t frame = 0;;) {
        sound.clear();
        auto result = decoder->Next(planes.data(), &frame, &sound, &error);
        if (result == engine::VideoDecoder::Result::Picture) ++pictures;
        if (result == engine::VideoDecoder::Result::End) break;
        if (result == engine::VideoDecoder::Result::Failed) {
            std::fprintf(stderr, "%s\n", error.text.c_str());
            return 1;
        }
    }
    std::printf("%ld pictures of %dx%d\n", pictures, decoder->Info().width, decoder->Info().height);
    return 0;
}
