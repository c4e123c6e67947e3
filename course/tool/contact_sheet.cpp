/*
 * Makes overview pictures of course material, either from separate picture files or from a video.
 * RenderContactSheet draws a title bar and labelled rows on a Canvas and saves it as PNG;
 * RenderContactFrames has ffmpeg sample and tile the frames. Both report failure through the error
 * text and a false result.
 */
#include "course/tool/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "course/tool/files.h"
#include "course/tool/process.h"

namespace course {

namespace {

constexpr int kCell = 170;
constexpr int kLabelWidth = 260;
constexpr int kTitleHeight = 90;
constexpr Rgb kNavy{28, 37, 84};

}  // namespace

bool RenderContactSheet(const std::string& title, Rgb colour, const std::vector<ContactRow>& rows,
                        const std::string& out, std::string* error) {
    // Starts at 1 so that a sheet without pictures still has one column. Four pictures give a
    // width of 260 + 4 * 170 + 20 = 960.
    size_t widest = 1;
    for (const auto& row : rows) widest = std::max(widest, row.pictures.size());
    const int width = kLabelWidth + static_cast<int>(widest) * kCell + 20;
    const int height = kTitleHeight + static_cast<int>(rows.size()) * (kCell + 30) + 20;
    Canvas canvas(width, height);
    canvas.Fill(0, 0, width, height, {255, 255, 255});
    canvas.Fill(0, 0, width, kTitleHeight - 20, colour);
    canvas.DrawText(title, 48, width / 2, (kTitleHeight - 20) / 2, width - 40, {255, 255, 255});
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = kTitleHeight + static_cast<int>(r) * (kCell + 30);
        canvas.Fill(0, top + kCell + 22, width, 2, colour);
        canvas.DrawText(rows[r].label, 30, kLabelWidth / 2, top + kCell / 2, kLabelWidth - 20, kNavy);
        for (size_t i = 0; i < rows[r].pictures.size(); ++i) {
            const int x = kLabelWidth + static_cast<int>(i) * kCell;
            if (!canvas.DrawPicture(rows[r].pictures[i], x + 15, top, kCell - 30, kCell - 30, error))
                return false;
            // Words are matched to pictures by index; a picture beyond the last word stays without
            // a caption.
            if (i < rows[r].words.size())
                canvas.DrawText(rows[r].words[i], 26, x + kCell / 2, top + kCell - 10, kCell - 8, kNavy);
        }
    }
    return canvas.SavePng(out, error);
}

bool RenderContactFrames(const std::string& mp4, double seconds, const std::string& out, std::string* error) {
    constexpr int kFrames = 12;
    constexpr double kSkip = 0.5;  // past the title card's fade-in
    MakeFolders(std::filesystem::path(out).parent_path().string());
    // Spreads 12 frames, the 4x3 tile, over what follows the skip: 24.5 seconds give one every 2.
    // The floor of 0.1 keeps the interval positive for clips shorter than the skip.
    const double every = std::max(0.1, (seconds - kSkip) / kFrames);
    // One decoding thread: the build's jobs already keep every core busy.
    return RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-ss", fmt::format("{}", kSkip),
                    "-threads", "1", "-i", mp4, "-vf",
                    fmt::format("fps=1/{:.3f},scale=320:180,tile=4x3:padding=4:color=white", every),
                    "-frames:v", "1", PartName(out)},
                   error) &&
           CommitPart(out, error);
}

}  // namespace course
