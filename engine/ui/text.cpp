/*
 * Finds the font size at which a label fits its rectangle, lays the text out in pixels and draws
 * it as one textured quad. FitAt does the search and caches its result; StyleAt turns that into
 * the full layout style, which both Draw and PreferredSize start from, so both use the shrunken
 * size. Lengths are multiplied by pixelsPerUnit on the way into the layout and divided by it on
 * the way back.
 */
#include "engine/ui/text.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextStyle Text::StyleAt(float pixelsPerUnit) const {
    // Colours are baked into the texture; the opacity is applied as the tint when drawn.
    return {.fontSize = FitAt(pixelsPerUnit).fontSize * pixelsPerUnit,
            .characterSpacing = characterSpacing * pixelsPerUnit,
            .lineSpacing = lineSpacing * pixelsPerUnit,
            .horizontal = horizontalAlign,
            .vertical = verticalAlign,
            .color = Multiply(color, StateTint()).WithAlpha(1),
            .box = Size() * pixelsPerUnit,
            .wordWrap = wordWrap};
}

namespace {

// The lines' text as shown: a wrapped line's trailing spaces are not drawn.
std::vector<std::string> LinesOf(const TextLayoutResult& layout) {
    std::vector<std::string> lines;
    lines.reserve(layout.lines.size());
    for (const TextLine& line : layout.lines) {
        std::string shown;
        // A line without glyphs still adds an empty string, so the result keeps one entry per
        // laid-out line.
        if (line.glyphCount > 0) {
            const LaidOutGlyph& first = layout.glyphs[line.firstGlyph];
            const LaidOutGlyph& last = layout.glyphs[line.firstGlyph + line.glyphCount - 1];
            shown =
                layout.text.substr(first.byteOffset, last.byteOffset + last.byteLength - first.byteOffset);
        }
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        lines.push_back(std::move(shown));
    }
    return lines;
}

}  // namespace

// The reference points into the cache: a later call with another text, scale or setting overwrites
// what it refers to.
const Text::Fit& Text::FitAt(float pixelsPerUnit) const {
    if (pixelsPerUnit <= 0) pixelsPerUnit = 1;
    const FitKey key{fontSize,      minFontSize, lineSpacing, characterSpacing,
                     pixelsPerUnit, Size(),      wordWrap,    shrinkToFit};
    if (fitted_ && key == fitKey_ && fitText_ == text) return fit_;
    const Vec2 box = key.box * pixelsPerUnit;
    // Half a pixel of slack: sizes are whole pixels, boxes are not.
    constexpr float kSlack = 0.5f;
    TextStyle style{.characterSpacing = characterSpacing * pixelsPerUnit,
                    .lineSpacing = lineSpacing * pixelsPerUnit,
                    .box = {wordWrap ? box.x : 0, 0},
                    .wordWrap = wordWrap};
    auto layoutAt = [&](int pixels) {
        style.fontSize = static_cast<float>(pixels);
        return TextLayout::Layout(text, style);
    };
    auto inside = [&](const TextLayoutResult& layout) {
        return (box.x <= 0 || layout.content.w <= box.x + kSlack) &&
               (box.y <= 0 || layout.content.h <= box.y + kSlack);
    };
    // Whole pixel sizes, as the layout rounds them: the largest that fits.
    int high = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
    float fitted = fontSize;
    TextLayoutResult layout = layoutAt(high);
    if (shrinkToFit && !text.empty() && !inside(layout)) {
        int low = std::max(1, static_cast<int>(std::lround(std::min(minFontSize, fontSize) * pixelsPerUnit)));
        // The full size has just failed, so the search starts below it. `low` is the fallback and
        // is not tested first. From 40 down to 20 at scale 1, low is 20, high is 39 and the first
        // try is 30. If the minimum is not below the full size, the loop is skipped.
        --high;
        while (low < high) {
            // Rounds up so that `low = middle` always advances; with 20 and 21, rounding down
            // would repeat 20 forever.
            int middle = (low + high + 1) / 2;
            if (inside(layoutAt(middle)))
                low = middle;
            else
                high = middle - 1;
        }
        fitted = static_cast<float>(low) / pixelsPerUnit;
        layout = layoutAt(low);
    }
    // `layout` is now the one at the chosen size, so `fits` turns false when even the smallest
    // size overflows.
    fit_ = {fitted, text.empty() ? std::vector<std::string>{} : LinesOf(layout),
            text.empty() || inside(layout)};
    fitText_ = text;
    fitKey_ = key;
    fitted_ = true;
    return fit_;
}

Vec2 Text::PreferredSize() const {
    TextStyle style = StyleAt(1);
    // The height is left open, and without wrapping the width too, so the text is measured by its
    // own extent.
    style.box = {wordWrap ? style.box.x : 0, 0};
    return TextLayout::Measure(text, style);
}

void Text::Draw(Renderer& renderer, const DrawArgs& args) {
    if (text.empty() || args.pixelsPerUnit <= 0) return;
    // The texture already holds the colour; a coloured tint would multiply it in twice.
    Color tint = Color::White().WithAlpha(DrawColor(args.opacity).a);
    if (tint.a <= 0) return;
    const TextImage& image = rendered_.Update(text, StyleAt(args.pixelsPerUnit));
    if (!image.texture) return;
    // The image is placed in the box in pixels; the box's bottom-left is the rectangle's.
    Rect local = LaidOutRect();
    Rect r = {local.x + image.rect.x / args.pixelsPerUnit, local.y + image.rect.y / args.pixelsPerUnit,
              image.rect.w / args.pixelsPerUnit, image.rect.h / args.pixelsPerUnit};
    Vec2 corners[4];
    TransformedCorners(args.world, r, corners);
    renderer.DrawQuadCorners(image.texture.get(), corners, tint);
}

}  // namespace engine
