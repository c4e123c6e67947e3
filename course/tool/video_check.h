// Whether a built video moves like a video: enough pictures a second, and pictures that do not
// stand still most of the time (ffmpeg's freezedetect).
#pragma once

#include <string>
#include <vector>

namespace course {

constexpr double kMinFramesPerSecond = 24;
// A still of this long counts as standing still; more than half of the video so is a problem.
constexpr double kStillSeconds = 2;
constexpr double kMostlyStill = 0.5;

struct VideoMotion {
    double framesPerSecond = 0;
    double seconds = 0;
    double stillSeconds = 0;  // the sum of the stills of kStillSeconds or more
};

// Measures the file with ffprobe and ffmpeg; false with a reason when they cannot read it.
bool MeasureVideo(const std::string& mp4, VideoMotion* out, std::string* error);

// The problem with a video, or "" when it moves well enough.
std::string VideoMotionProblem(const VideoMotion& m);

// The problems of the videos, each named by its file, measured on all cores.
std::vector<std::string> CheckVideoMotion(const std::vector<std::string>& mp4s);

}  // namespace course
