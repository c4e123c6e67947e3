// A word's picture as a PNG: Noto Color Emoji artwork, a counting picture ("3*🍎": three apples),
// or a drawn SVG from course/art ("svg:circle").
#pragma once

#include <string>

namespace course {

class Canvas;

constexpr int kPictureSize = 256;

// The file a picture is drawn from, when it is not an emoji ("" for emoji).
std::string PictureSourceFile(const std::string& picture, const std::string& artDir);

// The picture drawn from its source art into the square at (x, y), `size` pixels wide.
bool DrawPictureArt(Canvas& canvas, const std::string& picture, const std::string& artDir, int x, int y,
                    int size, std::string* error);

bool RenderPicture(const std::string& picture, const std::string& artDir, const std::string& pngPath,
                   std::string* error);

}  // namespace course
