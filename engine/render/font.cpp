/*
 * Opens font faces on demand and keeps them for reuse. Text holds several sizes in a list ordered
 * by last use, and Emoji holds a single face. Both go through Open, which also records the memory
 * a face takes, and a failed open is remembered until CloseAll resets the marks.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>

#include "engine/core/logger.h"

namespace engine {
namespace {

// Debian's fonts-comic-neue and fonts-noto-color-emoji.
constexpr const char* kTextFile = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiOpenSize = 109;  // the bitmap strike's size; the face has no other

// FreeType gives no size of a face: the heap an open takes stands for it (other threads'
// allocations meanwhile blur the figure a little).
int64_t HeapInUse() {
    // Large blocks that malloc maps separately are missing from the first figure, so the second is
    // added.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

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

void FontCache::Close(OpenFont& font) {
    if (font.font != nullptr) TTF_CloseFont(font.font);
    // Clearing the entry also destroys its AccountedBytes, so the account ends with the face.
    font = {};
}

void FontCache::CloseAll() {
    for (OpenFont& font : text_) Close(font);
    text_.clear();
    Close(emoji_);
    emojiTried_ = false;
    textFailed_ = false;
}

void FontCache::SetFontFile(FontFace face, std::string path) {
    // Closes the faces of both kinds and clears the failure marks, so the new file gets its own
    // attempt.
    CloseAll();
    (face == FontFace::Text ? textFile_ : emojiFile_) = std::move(path);
}

FontCache::OpenFont FontCache::Open(FontFace face, int pixelSize) {
    const std::string& file = face == FontFace::Text ? textFile_ : emojiFile_;
    const int64_t heapBefore = HeapInUse();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        Logger::Error("Fonts: cannot open " + file + ": " + TTF_GetError());
        return {};
    }
    // Memory freed by other threads during the open could make the difference negative.
    const int64_t bytes = std::max<int64_t>(0, HeapInUse() - heapBefore);
    return {font, pixelSize, std::make_unique<AccountedBytes>(MemoryKind::FontFaces, bytes)};
}

TTF_Font* FontCache::Text(int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    auto found = std::find_if(text_.begin(), text_.end(),
                              [pixelSize](const OpenFont& open) { return open.pixelSize == pixelSize; });
    if (found != text_.end()) {
        // Moves the found size to the front and keeps the order of the rest: asking for 20 in 40,
        // 30, 20 gives 20, 40, 30.
        std::rotate(text_.begin(), found, found + 1);
        return text_.front().font;
    }
    if (textFailed_) return nullptr;
    OpenFont font = Open(FontFace::Text, pixelSize);
    if (font.font == nullptr) {
        textFailed_ = true;
        return nullptr;
    }
    // Makes room only after the new face has opened, so a failure costs no open size.
    if (text_.size() >= kMaxTextFaces) {
        Close(text_.back());
        text_.pop_back();
    }
    text_.insert(text_.begin(), std::move(font));
    return text_.front().font;
}

TTF_Font* FontCache::Emoji() {
    if (!emojiTried_) {
        // Set before the attempt, so a missing emoji file is tried and logged once.
        emojiTried_ = true;
        emoji_ = Open(FontFace::Emoji, kEmojiOpenSize);
    }
    return emoji_.font;
}

std::vector<int> FontCache::OpenTextSizes() const {
    std::vector<int> sizes;
    for (const OpenFont& font : text_) sizes.push_back(font.pixelSize);
    return sizes;
}

}  // namespace engine
