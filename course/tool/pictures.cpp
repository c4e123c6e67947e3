/*
 * Turns a picture's text into pixels: a text starting with "svg:" names a drawing in the art
 * folder, and any other text is emoji, possibly repeated in a grid. DrawPictureArt draws into a
 * canvas the caller owns, and RenderPicture wraps it with a canvas of its own and saves that as a
 * PNG.
 */
#include "course/tool/pictures.h"

#include <cmath>

#include "course/tool/canvas.h"

namespace course {

namespace {

constexpr const char* kSvgPrefix = "svg:";

struct PictureCount {
    int count = 1;
    std::string emoji;
};

// "3*🍎" -> 3 apples; any other text is one emoji.
PictureCount ParseCount(const std::string& picture) {
    // The count is at most two characters and must come out as 1 to 9; otherwise the whole text,
    // star included, is taken as one emoji.
    const size_t star = picture.find('*');
    if (star == std::string::npos || star == 0 || star > 2) return {1, picture};
    const int n = std::atoi(picture.substr(0, star).c_str());
    return n >= 1 && n <= 9 ? PictureCount{n, picture.substr(star + 1)} : PictureCount{1, picture};
}

}  // namespace

std::string PictureSourceFile(const std::string& picture, const std::string& artDir) {
    if (picture.rfind(kSvgPrefix, 0) != 0) return "";
    return artDir + "/" + picture.substr(4) + ".svg";
}

bool DrawPictureArt(Canvas& canvas, const std::string& picture, const std::string& artDir, int x, int y,
                    int size, std::string* error) {
    const int margin = size / 32;
    if (auto svg = PictureSourceFile(picture, artDir); !svg.empty())
        return canvas.DrawPicture(svg, x + margin, y + margin, size - 2 * margin, size - 2 * margin, error);
    PictureCount c = ParseCount(picture);
    // The grid is nearly square: 5 emoji in a 256 pixel square give 3 columns, 2 rows and 80 pixel
    // cells, and the last two start at 48 to sit centred.
    const int cols = static_cast<int>(std::ceil(std::sqrt(c.count)));
    const int rows = (c.count + cols - 1) / cols;
    const int cell = (size - 2 * margin) / std::max(cols, rows);
    const int top = y + (size - rows * cell) / 2;
    const int gap = cell / 30;
    for (int i = 0; i < c.count; ++i) {
        const int row = i / cols;
        const int inRow = std::min(cols, c.count - row * cols);  // centre a short last row
        const int left = x + (size - inRow * cell) / 2;
        if (!canvas.DrawEmoji(c.emoji, left + (i % cols) * cell + gap, top + row * cell + gap, cell - 2 * gap,
                              cell - 2 * gap, error))
            return false;
    }
    return true;
}

bool RenderPicture(const std::string& picture, const std::string& artDir, const std::string& pngPath,
                   std::string* error) {
    Canvas canvas(kPictureSize, kPictureSize);
    return DrawPictureArt(canvas, picture, artDir, 0, 0, kPictureSize, error) &&
           canvas.SavePng(pngPath, error);
}

}  // namespace course
