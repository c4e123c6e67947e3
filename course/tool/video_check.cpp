/*
 * Measures finished videos with ffprobe and ffmpeg and puts what is wrong with them into words.
 * CheckVideoMotion shares the files out among threads; for each one MeasureVideo fills a
 * VideoMotion from the tools' text output, and VideoMotionProblem holds it against the limits in
 * the header. A file that cannot be measured is reported with its error, in the same list as those
 * that move too little.
 */
#include "course/tool/video_check.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "course/tool/process.h"

namespace course {

namespace {

// "25/1" -> 25.
double Rate(const std::string& text) {
    // Without a slash, substr takes the whole text and the divisor is 1. "30000/1001" gives about
    // 29.97, and "0/0" gives 0 instead of a division by zero.
    const size_t slash = text.find('/');
    const double num = std::atof(text.substr(0, slash).c_str());
    const double den = slash == std::string::npos ? 1 : std::atof(text.substr(slash + 1).c_str());
    return den > 0 ? num / den : 0;
}

// The number after `key` on each line that has it.
std::vector<double> Values(const std::string& log, const std::string& key) {
    std::vector<double> v;
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + key.size()))
        v.push_back(std::atof(log.c_str() + at + key.size()));
    return v;
}

}  // namespace

// Pass a fresh `out`: a value that ffprobe does not print keeps what it held before.
bool MeasureVideo(const std::string& mp4, VideoMotion* out, std::string* error) {
    std::string probe;
    if (!RunToolOutput({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                        "stream=avg_frame_rate:format=duration", "-of", "default=noprint_wrappers=1", mp4},
                       &probe, error))
        return false;
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("avg_frame_rate=", 0) == 0) out->framesPerSecond = Rate(line.substr(15));
        if (line.rfind("duration=", 0) == 0) out->seconds = std::atof(line.c_str() + 9);
    }
    if (out->seconds <= 0) {
        *error = mp4 + ": no video stream";
        return false;
    }
    std::string log;
    // One decoding thread: the videos are measured side by side, and a decoder's own threads
    // more than double its CPU time.
    if (!RunToolOutput({"ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-threads", "1", "-i", mp4, "-map",
                        "0:v:0", "-vf", fmt::format("freezedetect=d={}", kStillSeconds), "-f", "null", "-"},
                       &log, error))
        return false;
    // Starts and ends are paired by order. Starts at 1 and 8 with one end at 4, in a 12 s video,
    // add up to 3 + 4 = 7 s.
    const auto starts = Values(log, "freeze_start: "), ends = Values(log, "freeze_end: ");
    out->stillSeconds = 0;
    for (size_t i = 0; i < starts.size(); ++i)
        out->stillSeconds +=
            (i < ends.size() ? ends[i] : out->seconds) - starts[i];  // open: still to the end
    return true;
}

// The rate is judged first, so a slow video that also stands still is reported as slow. Both
// limits are themselves allowed: 24 pictures a second passes, and so does 3 s still out of 6.
std::string VideoMotionProblem(const VideoMotion& m) {
    if (m.framesPerSecond < kMinFramesPerSecond)
        return fmt::format("{:.1f} pictures a second, below {}", m.framesPerSecond, kMinFramesPerSecond);
    if (m.seconds > 0 && m.stillSeconds > kMostlyStill * m.seconds)
        return fmt::format("still for {:.1f} s of {:.1f} s", m.stillSeconds, m.seconds);
    return "";
}

std::vector<std::string> CheckVideoMotion(const std::vector<std::string>& mp4s) {
    std::vector<std::string> found(mp4s.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is
    // started.
    for (unsigned w = 0; w < std::max(1u, std::thread::hardware_concurrency()); ++w)
        workers.emplace_back([&] {
            // The atomic counter hands each index to one worker, which writes to that element of
            // `found` alone, so no lock is needed. The results are read after the joins, in the
            // order of the input.
            for (size_t i; (i = next++) < mp4s.size();) {
                VideoMotion motion;
                std::string error;
                found[i] = MeasureVideo(mp4s[i], &motion, &error) ? VideoMotionProblem(motion) : error;
            }
        });
    for (auto& w : workers) w.join();
    std::vector<std::string> problems;
    for (size_t i = 0; i < mp4s.size(); ++i)
        if (!found[i].empty())
            problems.push_back(std::filesystem::path(mp4s[i]).filename().string() + ": " + found[i]);
    return problems;
}

}  // namespace course
