/*
 * Draws on an RGBA32 surface in memory: SDL renders pictures, text and emoji to temporary
 * surfaces, which are scaled and blended onto the canvas, while soft-edged shapes are computed
 * pixel by pixel. Scaled drawing goes through StretchBlend, which keeps one scratch surface per
 * canvas for reuse. Fonts are shared by all canvases, so each use of them holds one global lock,
 * but only while glyphs are looked up or rendered. Saving writes to a part file first and then
 * commits it.
 */
#include "course/tool/canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "course/tool/files.h"
#include "engine/render/font.h"

namespace course {

namespace {

// FreeType faces are not thread-safe: every use goes through this lock.
std::mutex& FontMutex() {
    static std::mutex m;
    return m;
}

// Decodes UTF-8 into code points (the course's text is valid UTF-8; bad bytes are skipped).
std::vector<uint32_t> CodePoints(const std::string& text) {
    // Works by the lead byte: its high bits give the length of the sequence, its low bits start
    // the value, and each following byte adds six bits.
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte,
        // and decoding resumes at the next.
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            ++i;
            continue;
        }
        // The mask drops the length bits. For bytes C3 A9, len is 2 and the mask 0x1F, leaving 3;
        // then (3 << 6) | 0x29 gives 0xE9, the letter é.
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// The variation selector and the zero-width joiner only change how their neighbours are drawn, so
// the font is not asked for a glyph of their own.
bool IsModifier(uint32_t cp) {
    return cp == 0xFE0F || cp == 0x200D;
}

// `picture` scaled smoothly into `dst` on `target`, blended. Both are RGBA32.
void StretchBlend(SDL_Surface* picture, SDL_Surface*& scratch, SDL_Surface* target, const SDL_Rect& dst,
                  uint8_t alpha) {
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Surface* source = picture;
    if (dst.w != picture->w || dst.h != picture->h) {
        // The scratch surface is replaced only when it is too small in either direction. It can
        // therefore be larger than dst, which is why just its top-left dst.w x dst.h part is used
        // below.
        if (!scratch || scratch->w < dst.w || scratch->h < dst.h) {
            SDL_FreeSurface(scratch);
            scratch = SDL_CreateRGBSurfaceWithFormat(0, std::max(dst.w, picture->w),
                                                     std::max(dst.h, picture->h), 32, SDL_PIXELFORMAT_RGBA32);
            if (!scratch) return;
        }
        // The stretch overwrites this part, alpha included, so nothing of the picture scaled
        // before shows through.
        SDL_Rect into{0, 0, dst.w, dst.h};
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_SoftStretchLinear(picture, nullptr, scratch, &into);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        source = scratch;
    }
    SDL_Rect from{0, 0, dst.w, dst.h};
    SDL_Rect to = dst;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(source, alpha);
    SDL_BlitSurface(source, &from, target, &to);
    // The source may be another canvas's own surface, so its alpha is put back; otherwise it would
    // stay faded in later draws.
    SDL_SetSurfaceAlphaMod(source, 255);
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is `d`.
float Coverage(float d) {
    // The edge fades over one pixel: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.25 gives 0.25 and d
    // = 0.5 gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

// Takes the font lock itself, so it must not be called by code that already holds it: the mutex is
// not recursive. Text without a single code point counts as unavailable.
bool EmojiAvailable(const std::string& emoji) {
    std::lock_guard lock(FontMutex());
    TTF_Font* font = engine::FontCache::Instance().Emoji();
    if (!font) return false;
    auto cps = CodePoints(emoji);
    if (cps.empty()) return false;
    for (uint32_t cp : cps)
        if (!IsModifier(cp) && !TTF_GlyphIsProvided32(font, cp)) return false;
    return true;
}

Canvas::Canvas(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
}

// Takes ownership: the destructor frees the surface. It has to be RGBA32, because Paint and the
// readers of Pixels count on four bytes a pixel in that order.
Canvas::Canvas(SDL_Surface* surface) : surface_(surface) {
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
    SDL_FreeSurface(surface_);
    SDL_FreeSurface(scratch_);
}

int Canvas::Width() const {
    return surface_->w;
}
int Canvas::Height() const {
    return surface_->h;
}

// Overwrites with an opaque colour and does not blend. SDL clips the box to the surface.
void Canvas::Fill(int x, int y, int w, int h, Rgb color) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(surface_, &r, SDL_MapRGBA(surface_->format, color.r, color.g, color.b, 255));
}

// The smaller of the two ratios wins, so the whole picture fits. A 200x100 picture in a 100x100
// box gets scale 0.5, becomes 100x50 and sits 25 pixels below the box's top. Very thin pictures
// keep at least one pixel each way.
void Canvas::Blit(SDL_Surface* picture, int x, int y, int w, int h) {
    const float scale = std::min(static_cast<float>(w) / picture->w, static_cast<float>(h) / picture->h);
    const int dw = std::max(1, static_cast<int>(picture->w * scale));
    const int dh = std::max(1, static_cast<int>(picture->h * scale));
    SDL_Rect dst{x + (w - dw) / 2, y + (h - dh) / 2, dw, dh};
    // Filtered once from the source's own pixels, so a picture is never scaled twice.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    StretchBlend(rgba, scratch_, surface_, dst, 255);
    SDL_FreeSurface(rgba);
}

bool Canvas::DrawPicture(const std::string& path, int x, int y, int w, int h, std::string* error) {
    SDL_Surface* picture = nullptr;
    if (std::filesystem::path(path).extension() == ".svg") {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        // An SVG is rasterised at the box's size, so it stays sharp instead of being enlarged from
        // a small bitmap. The loader leaves the stream open, hence the close below.
        picture = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
    } else {
        picture = IMG_Load(path.c_str());
    }
    if (!picture) {
        if (error) *error = path + ": " + IMG_GetError();
        return false;
    }
    Blit(picture, x, y, w, h);
    SDL_FreeSurface(picture);
    return true;
}

void Canvas::DrawText(const std::string& text, int pixelSize, int cx, int cy, int maxWidth, Rgb color) {
    SDL_Surface* rendered = nullptr;
    {
        // The lock ends with this block: the rendered surface belongs to this call alone, so
        // scaling and blending can run in parallel with other threads.
        std::lock_guard lock(FontMutex());
        TTF_Font* font = engine::FontCache::Instance().Text(pixelSize);
        if (!font || text.empty()) return;
        rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    }
    if (!rendered) return;
    // Text is only ever shrunk: 400x50 with a maxWidth of 200 becomes 200x25, while narrower text
    // keeps its size.
    const int w = std::min(rendered->w, maxWidth);
    const int h = rendered->h * w / rendered->w;
    Blit(rendered, cx - w / 2, cy - h / 2, w, h);
    SDL_FreeSurface(rendered);
}

bool Canvas::DrawEmoji(const std::string& emoji, int x, int y, int w, int h, std::string* error) {
    // Must come before the lock below, since the check takes the same lock and releases it.
    if (!EmojiAvailable(emoji)) {
        if (error) *error = "no emoji glyph for \"" + emoji + "\"";
        return false;
    }
    SDL_Surface* rendered = nullptr;
    {
        std::lock_guard lock(FontMutex());
        rendered = TTF_RenderUTF8_Blended(engine::FontCache::Instance().Emoji(), emoji.c_str(),
                                          SDL_Color{0, 0, 0, 255});
    }
    if (!rendered) {
        if (error) *error = std::string("emoji: ") + TTF_GetError();
        return false;
    }
    Blit(rendered, x, y, w, h);
    SDL_FreeSurface(rendered);
    return true;
}

void Canvas::VerticalGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < surface_->h; ++y) {
        // Dividing by the height less one puts the exact top colour on the first row and the exact
        // bottom colour on the last. A canvas one row high would divide by zero, so it takes the
        // top colour.
        const float t = surface_->h > 1 ? static_cast<float>(y) / (surface_->h - 1) : 0;
        auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); };
        Fill(0, y, surface_->w, 1, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
    }
}

namespace {

// Blends `color` into every pixel of the box by the coverage `shape` gives it.
template <class Shape>
void Paint(SDL_Surface* s, int x0, int y0, int x1, int y1, Rgb color, float alpha, Shape shape) {
    // Pixels are written straight to memory below, so the box has to be cut to the surface first;
    // shapes may lie partly or wholly outside it.
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(s->w, x1), y1 = std::min(s->h, y1);
    for (int y = y0; y < y1; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = x0; x < x1; ++x) {
            // The shape is sampled at the pixel's centre, hence the half added to each coordinate.
            const float a = alpha * shape(x + 0.5f, y + 0.5f);
            if (a <= 0) continue;
            uint8_t* p = row + x * 4;
            // Colours are stored unmultiplied, so the mix is divided by the resulting alpha.
            // Half-covered red on an empty pixel gives oa = 0.5, full red and a stored alpha of
            // 128. The skip above keeps oa over zero.
            const float da = p[3] / 255.0f, oa = a + da * (1 - a);
            auto over = [&](uint8_t src, uint8_t dst) {
                return static_cast<uint8_t>((src * a + dst * da * (1 - a)) / oa + 0.5f);
            };
            p[0] = over(color.r, p[0]), p[1] = over(color.g, p[1]), p[2] = over(color.b, p[2]);
            p[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
        }
    }
}

}  // namespace

void Canvas::FillRoundedRect(float x, float y, float w, float h, float radius, Rgb color, float alpha) {
    // hx and hy are the half sizes of the inner box that is left when the radius is taken off each
    // side. The distance to that box, less the radius, is the distance to the rounded edge. With w
    // = 100 and radius 10, hx is 40; a point 45 right of the centre is 5 from the inner box, so
    // -5: inside.
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    Paint(surface_, static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2,
          static_cast<int>(y + h) + 2, color, alpha, [=](float px, float py) {
              const float qx = std::max(std::abs(px - cx) - hx, 0.0f),
                          qy = std::max(std::abs(py - cy) - hy, 0.0f);
              return Coverage(std::sqrt(qx * qx + qy * qy) - radius);
          });
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgb color, float alpha) {
    // The box is a little wider than the circle, so that the soft edge is not cut off.
    Paint(surface_, static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1,
          static_cast<int>(cx + radius) + 2, static_cast<int>(cy + radius) + 2, color, alpha,
          [=](float px, float py) { return Coverage(std::hypot(px - cx, py - cy) - radius); });
}

void Canvas::Copy(const Canvas& source) {
    // Blending is off for the copy, so transparent source pixels replace what was here instead of
    // leaving it visible. It is turned on again for later draws of the source.
    SDL_SetSurfaceBlendMode(source.surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source.surface_, nullptr, surface_, nullptr);
    SDL_SetSurfaceBlendMode(source.surface_, SDL_BLENDMODE_BLEND);
}

// The centre may be fractional, but the target is rounded to whole pixels. A scale that rounds the
// size to zero draws nothing.
void Canvas::Draw(const Canvas& source, float cx, float cy, float scale, float alpha) {
    const int w = static_cast<int>(source.Width() * scale + 0.5f),
              h = static_cast<int>(source.Height() * scale + 0.5f);
    const SDL_Rect dst{static_cast<int>(std::lround(cx - w / 2.0f)),
                       static_cast<int>(std::lround(cy - h / 2.0f)), w, h};
    StretchBlend(source.surface_, scratch_, surface_, dst,
                 static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255 + 0.5f));
}

// Empty text or a missing font gives a transparent 1x1 canvas, so callers can draw the result
// without a special case.
std::unique_ptr<Canvas> Canvas::Text(const std::string& text, int pixelSize, Rgb color) {
    SDL_Surface* rendered = nullptr;
    {
        std::lock_guard lock(FontMutex());
        TTF_Font* font = engine::FontCache::Instance().Text(pixelSize);
        if (font && !text.empty())
            rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    }
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)
                                 : SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FreeSurface(rendered);
    return std::unique_ptr<Canvas>(new Canvas(rgba));
}

// The pointer belongs to the canvas and is valid only while the canvas lives; later drawing
// changes the bytes behind it.
const uint8_t* Canvas::Pixels() const {
    return static_cast<const uint8_t*>(surface_->pixels);
}

bool Canvas::SavePng(const std::string& path, std::string* error) const {
    MakeFolders(std::filesystem::path(path).parent_path().string());
    // The picture goes to the part name first. When writing fails, the function returns before the
    // commit and leaves the file at `path` as it was.
    const std::string part = PartName(path);
    if (IMG_SavePNG(surface_, part.c_str()) != 0) {
        if (error) *error = path + ": " + IMG_GetError();
        return false;
    }
    return CommitPart(path, error);
}

}  // namespace course
