#include "course/tool/video.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "course/tool/files.h"
#include "course/tool/process.h"

namespace course {

namespace {

constexpr Rgb kNavy{28, 37, 84};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kFramesPerSecond = 4;  // slides change on quarter seconds; still images need no more

// A soft version of the book's colour for the slide's background.
Rgb Soft(Rgb c) {
    auto mix = [](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * 0.55); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

void Background(Canvas& canvas, Rgb colour) {
    canvas.Fill(0, 0, kVideoWidth, kVideoHeight, Soft(colour));
    canvas.Fill(0, 0, kVideoWidth, 24, colour);
    canvas.Fill(0, kVideoHeight - 24, kVideoWidth, 24, colour);
}

// A concat list line: single quotes escaped as the concat demuxer reads them.
std::string Quoted(const std::string& path) {
    std::string q = "'";
    for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

bool RenderTitleSlide(const std::string& theme, int unit, Rgb colour,
                      const std::vector<std::string>& pictures, const std::string& out, std::string* error) {
    Canvas canvas(kVideoWidth, kVideoHeight);
    Background(canvas, colour);
    canvas.DrawText(fmt::format("Unit {}", unit), 48, kVideoWidth / 2, 90, kVideoWidth - 80, colour);
    canvas.DrawText(theme, 84, kVideoWidth / 2, 175, kVideoWidth - 80, kNavy);
    const int count = static_cast<int>(std::min<size_t>(pictures.size(), 8));
    const int size = count ? std::min(150, (kVideoWidth - 80) / count) : 0;
    for (int i = 0; i < count; ++i) {
        const int x = (kVideoWidth - count * size) / 2 + i * size;
        if (!canvas.DrawPicture(pictures[static_cast<size_t>(i)], x + 6, 300, size - 12, size - 12, error))
            return false;
    }
    return canvas.SavePng(out, error);
}

bool RenderPictureSlide(const std::string& picture, const std::string& caption, Rgb colour,
                        const std::string& out, std::string* error) {
    Canvas canvas(kVideoWidth, kVideoHeight);
    Background(canvas, colour);
    canvas.Fill(kVideoWidth / 2 - 170, 50, 340, 340, kWhite);
    if (!canvas.DrawPicture(picture, kVideoWidth / 2 - 150, 70, 300, 300, error)) return false;
    const int size = caption.size() > 24 ? 52 : 72;
    canvas.DrawText(caption, size, kVideoWidth / 2, 455, kVideoWidth - 60, kNavy);
    return canvas.SavePng(out, error);
}

bool MakeVideo(const std::vector<std::string>& slides, const std::vector<double>& seconds,
               const std::string& audio, const std::string& mp4Out, std::string* error) {
    if (slides.empty() || slides.size() != seconds.size()) {
        *error = fmt::format("{} slides for {} timings", slides.size(), seconds.size());
        return false;
    }
    std::string list = "ffconcat version 1.0\n";
    for (size_t i = 0; i < slides.size(); ++i)
        list += fmt::format("file {}\nduration {}\n", Quoted(slides[i]), seconds[i]);
    list += fmt::format("file {}\n", Quoted(slides.back()));  // the demuxer needs the last slide twice
    const std::string listPath = PartName(mp4Out) + ".txt";
    if (!WriteFileAtomic(listPath, list, error)) return false;
    const bool ok =
        RunTool({"ffmpeg",    "-nostdin",   "-loglevel",
                 "error",     "-y",         "-f",
                 "concat",    "-safe",      "0",
                 "-i",        listPath,     "-i",
                 audio,       "-vf",        fmt::format("fps={},format=yuv420p", kFramesPerSecond),
                 "-c:v",      "libx264",    "-preset",
                 "veryfast",  "-tune",      "stillimage",
                 "-crf",      "30",         "-c:a",
                 "aac",       "-b:a",       "64k",
                 "-ac",       "1",          "-shortest",
                 "-movflags", "+faststart", PartName(mp4Out)},
                error) &&
        CommitPart(mp4Out, error);
    std::filesystem::remove(listPath);
    return ok;
}

}  // namespace course
