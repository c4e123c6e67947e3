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

bool RenderPicture(const std::string& picture, const std::string& artDir, const std::string& pngPath,
                   std::string* error) {
    Canvas canvas(kPictureSize, kPictureSize);
    bool drawn = false;
    if (auto svg = PictureSourceFile(picture, artDir); !svg.empty()) {
        drawn = canvas.DrawPicture(svg, 8, 8, kPictureSize - 16, kPictureSize - 16, error);
    } else {
        PictureCount c = ParseCount(picture);
        const int cols = static_cast<int>(std::ceil(std::sqrt(c.count)));
        const int rows = (c.count + cols - 1) / cols;
        const int cell = (kPictureSize - 16) / std::max(cols, rows);
        const int top = (kPictureSize - rows * cell) / 2;
        drawn = true;
        for (int i = 0; i < c.count && drawn; ++i) {
            const int row = i / cols;
            const int inRow = std::min(cols, c.count - row * cols);  // centre a short last row
            const int left = (kPictureSize - inRow * cell) / 2;
            drawn = canvas.DrawEmoji(c.emoji, left + (i % cols) * cell + 4, top + row * cell + 4, cell - 8,
                                     cell - 8, error);
        }
    }
    return drawn && canvas.SavePng(pngPath, error);
}

}  // namespace course
