/*
 * Wraps two SDL_ttf faces, one for text and one for emoji, and brings emoji to the text size by a
 * scale factor. The caller first checks Valid, then asks IsEmoji for each character and passes the
 * answer to Advance and Render, which use the emoji face without checking it.
 */
#include "engine/render/text_glyphs.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/render/font.h"

namespace engine {

TextGlyphs::TextGlyphs(int pixelSize) : text_(FontCache::Instance().Text(pixelSize)), emoji_(nullptr) {
    if (text_ == nullptr) return;
    emoji_ = FontCache::Instance().Emoji();
    // With line heights of 30 for text and 120 for emoji the scale is 0.25.
    if (emoji_ != nullptr) emojiScale_ = static_cast<float>(TTF_FontHeight(text_)) / TTF_FontHeight(emoji_);
}

float TextGlyphs::LineHeight() const {
    return static_cast<float>(TTF_FontLineSkip(text_));
}

float TextGlyphs::Ascent() const {
    return static_cast<float>(TTF_FontAscent(text_));
}

bool TextGlyphs::IsEmoji(char32_t first, bool hasEmojiSelector) const {
    if (emoji_ == nullptr || !TTF_GlyphIsProvided32(emoji_, first)) return false;
    // A character that both faces have stays text unless the emoji selector follows it.
    return hasEmojiSelector || !TTF_GlyphIsProvided32(text_, first);
}

float TextGlyphs::Advance(std::string_view cluster, char32_t first, bool emoji) const {
    if (emoji) {
        int width = 0, height = 0;
        // The cluster is a view without a terminating zero, so it is copied for the C call.
        TTF_SizeUTF8(emoji_, std::string(cluster).c_str(), &width, &height);
        return width * emojiScale_;
    }
    int minX, maxX, minY, maxY, advance = 0;
    TTF_GlyphMetrics32(text_, first, &minX, &maxX, &minY, &maxY, &advance);
    return static_cast<float>(advance);
}

GlyphPicture TextGlyphs::Render(std::string_view cluster, char32_t first, bool emoji) const {
    const SDL_Color white{255, 255, 255, 255};
    const std::string utf8(cluster);
    if (emoji) {
        return {TTF_RenderUTF8_Blended(emoji_, utf8.c_str(), white), 0, TTF_FontAscent(emoji_) * emojiScale_,
                emojiScale_};
    }
    // SDL_ttf starts the picture at the ink's left edge when the ink reaches left of the pen.
    int minX = 0, maxX, minY, maxY, advance;
    TTF_GlyphMetrics32(text_, first, &minX, &maxX, &minY, &maxY, &advance);
    // Ink starting 2 pixels left of the pen gives -2; ink starting to its right gives 0.
    return {TTF_RenderUTF8_Blended(text_, utf8.c_str(), white), static_cast<float>(std::min(0, minX)),
            Ascent(), 1};
}

}  // namespace engine
