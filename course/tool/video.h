// The unit videos: still slides (the unit's pictures with their words or sentences) over the
// song, chant or story sound, encoded by ffmpeg as H.264 (x264, tuned for still images) and AAC.
#pragma once

#include <string>
#include <vector>

#include "course/tool/canvas.h"

namespace course {

constexpr int kVideoWidth = 960;
constexpr int kVideoHeight = 540;

// The opening slide: the theme, "Unit N" and a row of the unit's pictures.
bool RenderTitleSlide(const std::string& theme, int unit, Rgb colour,
                      const std::vector<std::string>& pictures, const std::string& out, std::string* error);
// One picture with its caption (a word, or a sentence).
bool RenderPictureSlide(const std::string& picture, const std::string& caption, Rgb colour,
                        const std::string& out, std::string* error);

// Slides shown for the timing's seconds each (one more slide than timings is an error).
bool MakeVideo(const std::vector<std::string>& slides, const std::vector<double>& seconds,
               const std::string& audio, const std::string& mp4Out, std::string* error);

}  // namespace course
