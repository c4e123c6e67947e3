// Lays out rich text exactly as it is drawn: pure data (glyph positions, line widths, sizes), so
// the UI, tests and the course build measure with the same numbers. Units are pixels at `fontSize`;
// positions are in the box, origin at its bottom-left corner, y up. Main thread only (fonts).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 40;         // pixels per em (rounded to whole pixels)
    float characterSpacing = 0;  // extra pixels after every character but the line's last
    float lineSpacing = 0;       // extra pixels between lines
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    Color color = Color::Black();  // where no `<color>` run applies
    Vec2 box;                      // 0 width: one line per '\n', no wrapping; 0 height: fits the text
    bool wordWrap = false;         // break lines at spaces to fit the box width

    bool operator==(const TextStyle&) const = default;
};

// One character as drawn (an emoji sequence is one character).
struct LaidOutGlyph {
    size_t byteOffset = 0;  // into TextLayoutResult::text
    size_t byteLength = 0;
    int line = 0;
    float x = 0;  // pen position at the start of the character
    float baseline = 0;
    float advance = 0;  // the character's own width, spacing not included
    Color color;
    bool emoji = false;
};

struct TextLine {
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    float x = 0;      // left end after alignment
    float width = 0;  // advances plus spacing between them; trailing spaces at a wrap excluded
    float baseline = 0;
};

struct TextLayoutResult {
    std::string text;  // the plain text, tags removed
    std::vector<LaidOutGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 box;      // the box laid out in (the text's size where the style's box is 0)
    Rect content;  // the lines' extent inside the box
    float lineHeight = 0;
    float ascent = 0;
    int pixelSize = 0;
};

class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view markup, const TextStyle& style);
    // The text's width and height (the widest line, all lines).
    static Vec2 Measure(std::string_view markup, const TextStyle& style);
};

}  // namespace engine
