// The text face and the emoji face at one pixel size: which face draws a character, its advance,
// and its picture. Emoji bitmaps are scaled to the text face's line height.
#pragma once

#include <string_view>

#include "engine/core/math.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// A rendered character: ARGB8888, straight alpha, owned by the caller. `left` is its x offset
// from the pen, `top` the height of its top edge over the baseline (both after scaling).
struct GlyphPicture {
    SDL_Surface* surface = nullptr;
    float left = 0;
    float top = 0;
    float scale = 1;  // draw the surface this much larger (emoji)
};

class TextGlyphs {
public:
    explicit TextGlyphs(int pixelSize);

    bool Valid() const { return text_ != nullptr; }
    float LineHeight() const;
    float Ascent() const;
    bool IsEmoji(char32_t first, bool hasEmojiSelector) const;
    float Advance(std::string_view cluster, char32_t first, bool emoji) const;
    // White for text characters (tint when composing), in colour for emoji.
    GlyphPicture Render(std::string_view cluster, char32_t first, bool emoji) const;

private:
    TTF_Font* text_;
    TTF_Font* emoji_;
    float emojiScale_ = 1;
};

}  // namespace engine
