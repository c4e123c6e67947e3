// The unit videos: a title card, then the unit's picture cards moving to the song, chant or story
// sound with each word lit as it is heard, drawn frame by frame at the video's own size and piped
// to ffmpeg (H.264 and AAC).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/tool/audio.h"
#include "course/tool/canvas.h"

namespace course {

constexpr int kVideoWidth = 960;
constexpr int kVideoHeight = 540;
constexpr int kVideoFramesPerSecond = 25;
// Bump when the videos' look or motion changes, so that only the videos are made again.
constexpr const char* kVideoRecipe = "7";

enum class VideoStyle {
    Song,   // the word under its picture, lit as it is sung
    Chant,  // the word, said twice, over its sentence lit word by word
    Story,  // the sentence lit word by word over the picture
};

struct VideoCard {
    std::string picture;  // as authored: an emoji, "3*🍎" or "svg:NAME"
    std::string word;
    std::string sentence;
};

struct VideoScript {
    VideoStyle style = VideoStyle::Song;
    int unit = 0;
    std::string theme;
    Rgb colour{0, 0, 0};
    std::string artDir;
    std::vector<VideoCard> cards;     // one a slide after the title
    std::vector<SlideTiming> timing;  // the title's slide first, then one per card
};

// An RGBA frame (even width and height, 4 bytes a pixel) as I420 (BT.601, limited range: what x264
// encodes): the full-size Y plane, then U and V from each 2x2 block. ffmpeg is piped 1.5 bytes a
// pixel instead of 4, and converts nothing itself.
void RgbaToI420(const uint8_t* rgba, int width, int height, uint8_t* out);

bool MakeVideo(const VideoScript& script, const std::string& audio, const std::string& mp4Out,
               std::string* error);

}  // namespace course
