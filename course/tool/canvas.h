// A software drawing surface for the course's pictures, video frames and contact sheets: fills,
// pictures fitted into boxes, centred text in Comic Neue Bold and colour emoji, saved as PNG.
// Safe on the build's worker threads: font use is serialised inside.
#pragma once

#include <cstdint>
#include <memory>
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

    // Drawing for video frames: shapes with soft edges, blended at `alpha` (0..1).
    void VerticalGradient(Rgb top, Rgb bottom);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgb color, float alpha = 1);
    void FillCircle(float cx, float cy, float radius, Rgb color, float alpha = 1);
    // Replaces this canvas's pixels with `source`'s (same size).
    void Copy(const Canvas& source);
    // `source` centred on (cx, cy) at `scale`, smoothly filtered, blended at `alpha`.
    void Draw(const Canvas& source, float cx, float cy, float scale, float alpha);
    // One line of text on its own transparent canvas, tight to its glyphs' advance.
    static std::unique_ptr<Canvas> Text(const std::string& text, int pixelSize, Rgb color);
    // RGBA bytes, row after row, Width() * 4 bytes a row.
    const uint8_t* Pixels() const;

private:
    explicit Canvas(SDL_Surface* surface);
    void Blit(SDL_Surface* picture, int x, int y, int w, int h);
    SDL_Surface* surface_;
    SDL_Surface* scratch_ = nullptr;  // reused by Draw for the scaled copy
};

// Whether the emoji font draws every character of the text (variation selectors and joiners aside).
bool EmojiAvailable(const std::string& emoji);

}  // namespace course
