// A software drawing surface for the course's pictures, video frames and contact sheets: fills,
// pictures fitted into boxes, centred text in Comic Neue Bold and colour emoji, saved as PNG.
// Safe on the build's worker threads: font use is serialised inside.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace course {

struct Rgb {
    uint8_t r, g, b;
};

class Canvas {
public:
    // Starts fully transparent.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const;
    int Height() const;
    // Top-left origin, y down (SDL's own).
    void Fill(int x, int y, int w, int h, Rgb color);
    // A picture file (PNG or SVG) fitted into the box, centred, keeping its aspect.
    bool DrawPicture(const std::string& path, int x, int y, int w, int h, std::string* error);
    // One line centred on (cx, cy); shrunk to fit maxWidth.
    void DrawText(const std::string& text, int pixelSize, int cx, int cy, int maxWidth, Rgb color);
    // An emoji sequence fitted into the box; false when the emoji font has no glyph for it.
    bool DrawEmoji(const std::string& emoji, int x, int y, int w, int h, std::string* error);
    // Written through a temp file and a rename.
    bool SavePng(const std::string& path, std::string* error) const;

private:
    void Blit(SDL_Surface* picture, int x, int y, int w, int h);
    SDL_Surface* surface_;
};

// Whether the emoji font draws every character of the text (variation selectors and joiners aside).
bool EmojiAvailable(const std::string& emoji);

}  // namespace course
