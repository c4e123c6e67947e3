/*
 * Turns markup into positioned characters and lines without drawing anything. Layout strips the
 * tags and takes the font's measures, then BreakLines fills glyphs and lines with x counted from
 * each line's start, and Align moves them into the box. That order is needed because alignment
 * depends on the finished line widths. Measure goes through Layout too, so its sizes agree with
 * the positions. Byte offsets in clusters, colour runs and glyphs index the plain text, not the
 * markup.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/rich_text.h"
#include "engine/render/text_glyphs.h"
#include "engine/render/utf8.h"

namespace engine {
namespace {

struct Cluster {
    size_t offset;
    size_t length;
    char32_t first;
    bool hasEmojiSelector;
};

// Splits the text into drawn characters.
std::vector<Cluster> SplitClusters(std::string_view text) {
    // The selector may stand anywhere in the character, so the whole byte range is searched. A
    // keycap such as "1", U+FE0F, U+20E3 starts with an ordinary digit, and only this flag sets it
    // apart from plain text.
    constexpr std::string_view kEmojiSelector = "\xEF\xB8\x8F";  // U+FE0F
    std::vector<Cluster> clusters;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = CharacterEnd(text, pos);
        size_t firstEnd = pos;
        const char32_t first = DecodeUtf8(text, firstEnd);
        const bool emoji = text.substr(pos, end - pos).find(kEmojiSelector) != std::string_view::npos;
        clusters.push_back({pos, end - pos, first, emoji});
        pos = end;
    }
    return clusters;
}

// Runs are half open and the first match wins: with a run over [1, 2), offset 1 takes the run's
// colour and offset 2 the base colour.
Color ColorAt(const RichText& rich, size_t offset, Color base) {
    for (const ColorRun& run : rich.runs) {
        if (offset >= run.begin && offset < run.end) return run.color;
    }
    return base;
}

// The length check comes first so that a longer character that merely begins with a space byte
// does not count as one.
bool IsSpace(const std::string& text, const LaidOutGlyph& glyph) {
    return glyph.byteLength == 1 && text[glyph.byteOffset] == ' ';
}

// A line may break after a space, or after a slash (a path in a message); never inside a word.
bool BreaksAfter(const std::string& text, const LaidOutGlyph& glyph) {
    return glyph.byteLength == 1 && (text[glyph.byteOffset] == ' ' || text[glyph.byteOffset] == '/');
}

// Breaks the characters into lines; x is relative to each line's start.
void BreakLines(TextLayoutResult& result, const TextGlyphs& fonts, const RichText& rich,
                const TextStyle& style) {
    // Without a positive width there is nothing to wrap against, so only '\n' starts a line.
    const bool wrap = style.wordWrap && style.box.x > 0;
    // Runs parallel to result.lines; startLine pushes to both, which keeps the indexes equal.
    std::vector<bool> wrappedAtSpace;
    auto startLine = [&](size_t firstGlyph) {
        result.lines.push_back({firstGlyph, 0, 0, 0, 0});
        wrappedAtSpace.push_back(false);
    };
    // Reads the last glyph of the whole result, so it is right only for the last line. Spacing is
    // added here, before the next character, and therefore never follows a line's last one.
    auto penAfterLast = [&](const TextLine& line) {
        if (line.glyphCount == 0) return 0.0f;
        const LaidOutGlyph& last = result.glyphs.back();
        return last.x + last.advance + style.characterSpacing;
    };
    startLine(0);
    for (const Cluster& cluster : SplitClusters(result.text)) {
        if (cluster.first == '\n') {
            startLine(result.glyphs.size());
            continue;
        }
        if (cluster.first == '\r') continue;
        LaidOutGlyph glyph;
        glyph.byteOffset = cluster.offset;
        glyph.byteLength = cluster.length;
        glyph.color = ColorAt(rich, cluster.offset, style.color);
        glyph.emoji = fonts.IsEmoji(cluster.first, cluster.hasEmojiSelector);
        glyph.advance = fonts.Advance(std::string_view(result.text).substr(cluster.offset, cluster.length),
                                      cluster.first, glyph.emoji);
        // Points into a vector that startLine may reallocate, hence the second lookup after a
        // wrap.
        TextLine* line = &result.lines.back();
        glyph.x = penAfterLast(*line);
        const bool space = cluster.first == ' ';
        // A space never forces a wrap itself; it may hang over the edge. With a width of 100, a
        // letter 10 wide at x 95 ends at 105 and does.
        if (wrap && line->glyphCount > 0 && !space && glyph.x + glyph.advance > style.box.x) {
            // Move the word being typed to a new line. A word alone on its line stays whole and
            // wider than the box: the label shrinks it to fit, a word is never cut.
            size_t wordStart = result.glyphs.size();
            // Stops just after the line's last space or slash. Reaching the line's first glyph
            // means a single word, which stays. If the previous glyph is itself a break, nothing
            // moves and the new line starts empty.
            while (wordStart > line->firstGlyph && !BreaksAfter(result.text, result.glyphs[wordStart - 1]))
                --wordStart;
            if (wordStart > line->firstGlyph) {
                // Only a break at a space has its end trimmed below; a slash stays part of the
                // width.
                wrappedAtSpace.back() = IsSpace(result.text, result.glyphs[wordStart - 1]);
                line->glyphCount = wordStart - line->firstGlyph;
                startLine(wordStart);
                line = &result.lines.back();
                line->glyphCount = result.glyphs.size() - wordStart;
                // Moved glyphs keep their distances: x values 60 and 75 become 0 and 15.
                const float shift = line->glyphCount ? result.glyphs[wordStart].x : 0.0f;
                for (size_t i = wordStart; i < result.glyphs.size(); ++i) {
                    result.glyphs[i].x -= shift;
                    result.glyphs[i].line = static_cast<int>(result.lines.size() - 1);
                }
                glyph.x = penAfterLast(*line);
            }
        }
        glyph.line = static_cast<int>(result.lines.size() - 1);
        result.glyphs.push_back(glyph);
        ++line->glyphCount;
    }
    for (size_t i = 0; i < result.lines.size(); ++i) {
        TextLine& line = result.lines[i];
        // Trimming works on a copy of the count, so the spaces stay in the line's glyphs and only
        // the width loses them.
        size_t count = line.glyphCount;
        while (wrappedAtSpace[i] && count > 0 &&
               IsSpace(result.text, result.glyphs[line.firstGlyph + count - 1])) {
            --count;
        }
        if (count > 0) {
            const LaidOutGlyph& last = result.glyphs[line.firstGlyph + count - 1];
            line.width = last.x + last.advance;
        }
    }
}

// Places the lines in the box by the style's alignment.
void Align(TextLayoutResult& result, const TextStyle& style) {
    float widest = 0;
    for (const TextLine& line : result.lines) widest = std::max(widest, line.width);
    const size_t count = result.lines.size();
    // Three lines of 50 with 6 between them give 162. The test for zero keeps count - 1 from
    // wrapping around.
    const float height = count ? count * result.lineHeight + (count - 1) * style.lineSpacing : 0.0f;
    result.box = {style.box.x > 0 ? style.box.x : widest, style.box.y > 0 ? style.box.y : height};
    // The y of the text block's upper edge, y pointing up: for a box 300 high and text 100 high it
    // is 300, 200 or 100 for Top, Middle and Bottom.
    float top = result.box.y;
    if (style.vertical == VerticalAlign::Middle) top = (result.box.y + height) * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) top = height;
    float left = result.box.x, right = 0;
    for (size_t i = 0; i < count; ++i) {
        TextLine& line = result.lines[i];
        // Negative when a line is wider than the box: 120 in 100 gives x -10 centred and -20
        // right-aligned.
        const float free = result.box.x - line.width;
        line.x = style.horizontal == HorizontalAlign::Left     ? 0
                 : style.horizontal == HorizontalAlign::Center ? free * 0.5f
                                                               : free;
        line.baseline = top - result.ascent - i * (result.lineHeight + style.lineSpacing);
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
        // Turns line-relative x into box x by adding to it, so this must run once per layout.
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            result.glyphs[g].x += line.x;
            result.glyphs[g].baseline = line.baseline;
        }
    }
    result.content = count ? Rect{left, top - height, std::max(0.0f, right - left), height} : Rect{};
}

}  // namespace

// Fonts that are not valid end the layout early, with the text and pixel size set but no glyphs or
// lines. Empty text also has no lines, yet still gets the font's line height and a box.
TextLayoutResult TextLayout::Layout(std::string_view markup, const TextStyle& style) {
    TextLayoutResult result;
    RichText rich = ParseRichText(markup);
    result.text = std::move(rich.plain);
    result.pixelSize = static_cast<int>(std::lround(style.fontSize));
    TextGlyphs fonts(result.pixelSize);
    if (!fonts.Valid()) return result;
    result.lineHeight = fonts.LineHeight();
    result.ascent = fonts.Ascent();
    if (!result.text.empty()) BreakLines(result, fonts, rich, style);
    Align(result, style);
    return result;
}

// The style's box width still applies, so wrapping text is measured wrapped. The result is the
// lines' extent, not the box: short text in a wide box returns its own width.
Vec2 TextLayout::Measure(std::string_view markup, const TextStyle& style) {
    TextStyle unbounded = style;
    unbounded.box.y = 0;
    const TextLayoutResult result = Layout(markup, unbounded);
    return {result.content.w, result.content.h};
}

}  // namespace engine
