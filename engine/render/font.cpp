#include "engine/render/font.h"

#include <SDL_ttf.h>

#include "engine/core/logger.h"

namespace engine {
namespace {

// Debian's fonts-comic-neue and fonts-noto-color-emoji.
constexpr const char* kTextFile = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiOpenSize = 109;  // the bitmap strike's size; the face has no other

}  // namespace

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : textFile_(kTextFile), emojiFile_(kEmojiFile) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Logger::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
}

FontCache::~FontCache() {
    CloseAll();
}

void FontCache::CloseAll() {
    for (auto& [size, font] : text_) TTF_CloseFont(font);
    text_.clear();
    if (emoji_ != nullptr) TTF_CloseFont(emoji_);
    emoji_ = nullptr;
    emojiTried_ = false;
    textFailed_ = false;
}

void FontCache::SetFontFile(FontFace face, std::string path) {
    CloseAll();
    (face == FontFace::Text ? textFile_ : emojiFile_) = std::move(path);
}

TTF_Font* FontCache::Open(FontFace face, int pixelSize) {
    const std::string& file = face == FontFace::Text ? textFile_ : emojiFile_;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) Logger::Error("Fonts: cannot open " + file + ": " + TTF_GetError());
    return font;
}

TTF_Font* FontCache::Text(int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    auto found = text_.find(pixelSize);
    if (found != text_.end()) return found->second;
    if (textFailed_) return nullptr;
    TTF_Font* font = Open(FontFace::Text, pixelSize);
    if (font == nullptr) {
        textFailed_ = true;
        return nullptr;
    }
    text_.emplace(pixelSize, font);
    return font;
}

TTF_Font* FontCache::Emoji() {
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_ = Open(FontFace::Emoji, kEmojiOpenSize);
    }
    return emoji_;
}

}  // namespace engine
