/*
 * Turns a label's settings into a pixel-sized layout style, has the text rendered to a texture
 * with it, and draws that texture as a quad. StyleAt is the shared step: Draw calls it at the
 * canvas scale and PreferredSize at scale 1, and it asks FittedFontSize for the font size. Only
 * the latest fit is remembered, so calls that alternate between two scales work it out again each
 * time.
 */
#include "engine/ui/text.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextStyle Text::StyleAt(float pixelsPerUnit) const {
    // Colours are baked into the texture; the opacity is applied as the tint when drawn.
    return {.fontSize = FittedFontSize(pixelsPerUnit) * pixelsPerUnit,
            .characterSpacing = characterSpacing * pixelsPerUnit,
            .lineSpacing = lineSpacing * pixelsPerUnit,
            .horizontal = horizontalAlign,
            .vertical = verticalAlign,
            .color = Multiply(color, StateTint()).WithAlpha(1),
            .box = Size() * pixelsPerUnit,
            .wordWrap = wordWrap};
}

float Text::FittedFontSize(float pixelsPerUnit) const {
    // Past this guard the text is never empty, so a default fit_ cannot match, and the division by
    // pixelsPerUnit below is sound.
    if (!shrinkToFit || !wordWrap || text.empty() || pixelsPerUnit <= 0 || minFontSize >= fontSize)
        return fontSize;
    Fit wanted{text, fontSize, minFontSize, lineSpacing, characterSpacing, pixelsPerUnit, Size()};
    if (wanted == fit_) return fit_.fitted;
    // Whole pixel sizes, as the layout rounds them: the largest whose wrapped text fits.
    TextStyle style{.characterSpacing = characterSpacing * pixelsPerUnit,
                    .lineSpacing = lineSpacing * pixelsPerUnit,
                    .box = {wanted.box.x * pixelsPerUnit, 0},
                    .wordWrap = true};
    const float height = wanted.box.y * pixelsPerUnit;
    auto fits = [&](int pixels) {
        style.fontSize = static_cast<float>(pixels);
        return TextLayout::Measure(text, style).y <= height;
    };
    int low = std::max(1, static_cast<int>(std::lround(minFontSize * pixelsPerUnit)));
    int high = static_cast<int>(std::lround(fontSize * pixelsPerUnit));
    float fitted = fontSize;
    // When the full size fits, fontSize is returned as it is, not rounded to a pixel.
    if (!fits(high)) {
        while (low < high) {
            // Rounded up so the range always shrinks: with low 30 and high 31 it tries 31, while
            // 30 would set low to itself forever. If nothing fits, low stays at the minimum and
            // the text overflows.
            int middle = (low + high + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        fitted = static_cast<float>(low) / pixelsPerUnit;
    }
    wanted.fitted = fitted;
    fit_ = std::move(wanted);
    return fitted;
}

Vec2 Text::PreferredSize() const {
    TextStyle style = StyleAt(1);
    style.box = {wordWrap ? style.box.x : 0, 0};
    return TextLayout::Measure(text, style);
}

void Text::Draw(Renderer& renderer, const DrawArgs& args) {
    if (text.empty() || args.pixelsPerUnit <= 0) return;
    Color tint = Color::White().WithAlpha(DrawColor(args.opacity).a);
    if (tint.a <= 0) return;
    const TextImage& image = rendered_.Update(text, StyleAt(args.pixelsPerUnit));
    if (!image.texture) return;
    // The image is placed in the box in pixels; the box's bottom-left is the rectangle's.
    Rect local = LaidOutRect();
    // At 2 pixels per unit, an image 100 pixels wide covers 50 units.
    Rect r = {local.x + image.rect.x / args.pixelsPerUnit, local.y + image.rect.y / args.pixelsPerUnit,
              image.rect.w / args.pixelsPerUnit, image.rect.h / args.pixelsPerUnit};
    Vec2 corners[4];
    TransformedCorners(args.world, r, corners);
    renderer.DrawQuadCorners(image.texture.get(), corners, tint);
}

}  // namespace engine
