#include "course/tool/canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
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
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

bool IsModifier(uint32_t cp) {
    return cp == 0xFE0F || cp == 0x200D;
}

}  // namespace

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

Canvas::~Canvas() {
    SDL_FreeSurface(surface_);
}

int Canvas::Width() const {
    return surface_->w;
}
int Canvas::Height() const {
    return surface_->h;
}

void Canvas::Fill(int x, int y, int w, int h, Rgb color) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(surface_, &r, SDL_MapRGBA(surface_->format, color.r, color.g, color.b, 255));
}

void Canvas::Blit(SDL_Surface* picture, int x, int y, int w, int h) {
    const float scale = std::min(static_cast<float>(w) / picture->w, static_cast<float>(h) / picture->h);
    const int dw = std::max(1, static_cast<int>(picture->w * scale));
    const int dh = std::max(1, static_cast<int>(picture->h * scale));
    SDL_Rect dst{x + (w - dw) / 2, y + (h - dh) / 2, dw, dh};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    // Scaled blits between RGBA surfaces blend; converting first keeps the alpha honest.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(rgba, nullptr, surface_, &dst);
    SDL_FreeSurface(rgba);
}

bool Canvas::DrawPicture(const std::string& path, int x, int y, int w, int h, std::string* error) {
    SDL_Surface* picture = nullptr;
    if (std::filesystem::path(path).extension() == ".svg") {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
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
        std::lock_guard lock(FontMutex());
        TTF_Font* font = engine::FontCache::Instance().Text(pixelSize);
        if (!font || text.empty()) return;
        rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    }
    if (!rendered) return;
    const int w = std::min(rendered->w, maxWidth);
    const int h = rendered->h * w / rendered->w;
    Blit(rendered, cx - w / 2, cy - h / 2, w, h);
    SDL_FreeSurface(rendered);
}

bool Canvas::DrawEmoji(const std::string& emoji, int x, int y, int w, int h, std::string* error) {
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

bool Canvas::SavePng(const std::string& path, std::string* error) const {
    MakeFolders(std::filesystem::path(path).parent_path().string());
    const std::string part = PartName(path);
    if (IMG_SavePNG(surface_, part.c_str()) != 0) {
        if (error) *error = path + ": " + IMG_GetError();
        return false;
    }
    return CommitPart(path, error);
}

}  // namespace course
