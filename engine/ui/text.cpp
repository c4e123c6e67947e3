#include "engine/ui/text.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

TextStyle Text::StyleAt(float pixelsPerUnit) const {
    // Colours are baked into the texture; the opacity is applied as the tint when drawn.
    return {.fontSize = fontSize * pixelsPerUnit,
            .characterSpacing = characterSpacing * pixelsPerUnit,
            .lineSpacing = lineSpacing * pixelsPerUnit,
            .horizontal = horizontalAlign,
            .vertical = verticalAlign,
            .color = Multiply(color, StateTint()).WithAlpha(1),
            .box = Size() * pixelsPerUnit,
            .wordWrap = wordWrap};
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
    Rect r = {local.x + image.rect.x / args.pixelsPerUnit, local.y + image.rect.y / args.pixelsPerUnit,
              image.rect.w / args.pixelsPerUnit, image.rect.h / args.pixelsPerUnit};
    Vec2 corners[4];
    TransformedCorners(args.world, r, corners);
    renderer.DrawQuadCorners(image.texture.get(), corners, tint);
}

}  // namespace engine
