/*
 * Draws laid-out text glyph by glyph into a pixel buffer on the CPU and turns that into a texture,
 * either at once or when the texture is first needed. RenderedText caches one label's picture and
 * links it into a list shared by all labels, ordered by last use, with a running byte total.
 * Update is the way in: it draws or reuses the picture and moves the label to the newest end,
 * while the budget takes pictures from the oldest end. A listed label must be unlinked before its
 * picture is replaced or dropped, or the total goes wrong.
 */
#include "engine/render/text_image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/render/text_glyphs.h"
#include "engine/render/texture.h"
#include "engine/render/utf8.h"

namespace engine {
namespace {

struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> rgba;

    // Straight-alpha "over": keeps glyph edges free of dark fringes on the transparent canvas.
    void Blend(int x, int y, float r, float g, float b, float a) {
        // Ink beyond the canvas is cut off. Stopping at zero alpha also keeps the division by outA
        // below from dividing by zero.
        if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
        uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        const float da = p[3] / 255.0f;
        const float outA = a + da * (1 - a);
        // Weights each colour by its share of the resulting alpha. White at 0.5 on an empty pixel
        // gives 0.5 / 0.5 = 1, so it stays pure white and only the alpha is half.
        auto mix = [&](uint8_t& channel, float source) {
            const float value = (source * a + channel / 255.0f * da * (1 - a)) / outA;
            channel = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
        };
        mix(p[0], r);
        mix(p[1], g);
        mix(p[2], b);
        p[3] = static_cast<uint8_t>(std::lround(outA * 255));
    }
};

// Copies one glyph onto the canvas at (left, top), scaled by box-filtering the source pixels
// each target pixel covers. Text glyphs take `tint`'s colour; emoji keep theirs.
void Compose(Canvas& canvas, SDL_Surface* glyph, int left, int top, float scale, Color tint,
             bool keepColour) {
    SDL_LockSurface(glyph);
    const auto* pixels = static_cast<const uint8_t*>(glyph->pixels);
    const int width = static_cast<int>(std::lround(glyph->w * scale));
    const int height = static_cast<int>(std::lround(glyph->h * scale));
    for (int ty = 0; ty < height; ++ty) {
        // At scale 0.25, target row 3 averages source rows 12 to 15. When enlarging, the range
        // could be empty, so at least one row is taken.
        const int sy0 = static_cast<int>(ty / scale),
                  sy1 = std::max(sy0 + 1, static_cast<int>((ty + 1) / scale));
        for (int tx = 0; tx < width; ++tx) {
            const int sx0 = static_cast<int>(tx / scale);
            const int sx1 = std::max(sx0 + 1, static_cast<int>((tx + 1) / scale));
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            // The rounded target size can reach past the source, hence the limit to its height and
            // width.
            for (int sy = sy0; sy < std::min(sy1, glyph->h); ++sy) {
                const auto* row = reinterpret_cast<const uint32_t*>(pixels + sy * glyph->pitch);
                for (int sx = sx0; sx < std::min(sx1, glyph->w); ++sx, ++count) {
                    const uint32_t argb = row[sx];
                    const float alpha = (argb >> 24) / 255.0f;
                    // Colours are weighted by alpha so that transparent pixels do not darken the
                    // average.
                    r += ((argb >> 16) & 0xFF) / 255.0f * alpha;
                    g += ((argb >> 8) & 0xFF) / 255.0f * alpha;
                    b += (argb & 0xFF) / 255.0f * alpha;
                    a += alpha;
                }
            }
            if (count == 0 || a <= 0) continue;
            if (keepColour) {
                // Dividing by the summed alpha restores the straight colour, and dividing alpha by
                // the count gives the coverage: one opaque pixel out of four keeps its full colour
                // at alpha 0.25.
                canvas.Blend(left + tx, top + ty, r / a, g / a, b / a, a / count * tint.a);
            } else {
                canvas.Blend(left + tx, top + ty, tint.r, tint.g, tint.b, a / count * tint.a);
            }
        }
    }
    SDL_UnlockSurface(glyph);
}

// Where the picture of `layout` goes: its lines' extent with a margin, since ink may reach past
// the advances (overhangs, italics-like shapes).
Rect ImageRect(const TextLayoutResult& layout) {
    // For 16 pixel text the margin is 4 on each side. Position and size are rounded to whole
    // numbers because the size becomes the canvas size.
    const float margin = std::ceil(layout.pixelSize * 0.25f);
    return {std::floor(layout.content.x - margin), std::floor(layout.content.y - margin),
            std::ceil(layout.content.w + 2 * margin), std::ceil(layout.content.h + 2 * margin)};
}

bool HasInk(const TextLayoutResult& layout) {
    return !layout.glyphs.empty() && layout.content.w > 0;
}

// The picture's pixels; none when the fonts are missing.
std::optional<Canvas> Draw(const TextLayoutResult& layout, const Rect& rect) {
    TextGlyphs fonts(layout.pixelSize);
    if (!fonts.Valid()) return std::nullopt;
    Canvas canvas{static_cast<int>(rect.w), static_cast<int>(rect.h), {}};
    canvas.rgba.assign(static_cast<size_t>(canvas.width) * canvas.height * 4, 0);
    for (const LaidOutGlyph& glyph : layout.glyphs) {
        std::string_view cluster = std::string_view(layout.text).substr(glyph.byteOffset, glyph.byteLength);
        size_t pos = 0;
        const char32_t first = DecodeUtf8(cluster, pos);
        // A space has no ink; its width is already in the positions of the glyphs after it.
        if (first == ' ') continue;
        GlyphPicture picture = fonts.Render(cluster, first, glyph.emoji);
        // A glyph that cannot be rendered is left out, and the rest of the text is still drawn.
        if (picture.surface == nullptr) continue;
        const int left = static_cast<int>(std::lround(glyph.x + picture.left - rect.x));
        // The layout counts y upwards and the canvas counts rows downwards. With the rect at y 0
        // and 30 high, a baseline at 10 and a top of 15 give row 30 - 25 = 5.
        const int top = static_cast<int>(std::lround(rect.y + rect.h - (glyph.baseline + picture.top)));
        Compose(canvas, picture.surface, left, top, picture.scale, glyph.color, glyph.emoji);
        SDL_FreeSurface(picture.surface);
    }
    return canvas;
}

}  // namespace

TextImage RenderText(const TextLayoutResult& layout) {
    if (!HasInk(layout)) return {};
    const Rect rect = ImageRect(layout);
    const std::optional<Canvas> canvas = Draw(layout, rect);
    if (!canvas) return {};
    return {Texture::FromPixels(canvas->width, canvas->height, canvas->rgba.data(), "text:" + layout.text),
            rect};
}

TextImage RenderTextWhenDrawn(const TextLayoutResult& layout) {
    if (!HasInk(layout)) return {};
    const Rect rect = ImageRect(layout);
    // Holds its own copy of the layout, because it may run long after the caller's is gone.
    auto draw = [layout, rect](int, int) -> SDL_Surface* {
        const std::optional<Canvas> canvas = Draw(layout, rect);
        SDL_Surface* surface = canvas ? SDL_CreateRGBSurfaceWithFormat(0, canvas->width, canvas->height, 32,
                                                                       SDL_PIXELFORMAT_RGBA32)
                                      : nullptr;
        if (surface == nullptr) return nullptr;
        // Copied row by row because a surface's pitch may be larger than the width times four.
        for (int y = 0; y < canvas->height; ++y) {
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                        canvas->rgba.data() + static_cast<size_t>(y) * canvas->width * 4,
                        static_cast<size_t>(canvas->width) * 4);
        }
        return surface;
    };
    return {Texture::Deferred(static_cast<int>(rect.w), static_cast<int>(rect.h), "text:" + layout.text,
                              std::move(draw), Texture::DecodeOn::MainThread),
            rect};
}

namespace {

// The held text pictures, newest and oldest ends; main thread only.
struct HeldTexts {
    // The list does not own its labels; both ends are null when nothing is held.
    RenderedText* newest = nullptr;
    RenderedText* oldest = nullptr;
    int64_t bytes = 0;
    // Starts at 1, so a label whose stamp is still 0 never passes for one drawn in the current
    // frame.
    uint64_t frame = 1;
};

HeldTexts& Held() {
    static HeldTexts held;
    return held;
}

}  // namespace

// The copy takes no picture and no place in the list. Marking it as let go makes its first Update
// draw from the copied layout instead of laying the text out again.
RenderedText::RenderedText(const RenderedText& other)
    : markup_(other.markup_),
      style_(other.style_),
      rendered_(other.rendered_),
      layout_(other.layout_),
      letGo_(other.rendered_) {}

RenderedText& RenderedText::operator=(const RenderedText& other) {
    if (this == &other) return *this;
    // Must come before the picture is cleared, so that its bytes leave the total.
    Unlink();
    markup_ = other.markup_;
    style_ = other.style_;
    rendered_ = other.rendered_;
    layout_ = other.layout_;
    image_ = {};
    letGo_ = other.rendered_;
    return *this;
}

RenderedText::~RenderedText() {
    Unlink();
}

void RenderedText::NewFrame() {
    ++Held().frame;
}

int64_t RenderedText::HeldBytes() {
    return Held().bytes;
}

const TextImage& RenderedText::Update(std::string_view markup, const TextStyle& style) {
    if (rendered_ && markup == markup_ && style == style_) {
        // Same text and style, but the picture was dropped: only the drawing is repeated, not the
        // layout.
        if (letGo_) Render();
        Touch();
        return image_;
    }
    markup_.assign(markup);
    style_ = style;
    layout_ = TextLayout::Layout(markup, style);
    rendered_ = true;
    Render();
    Touch();
    return image_;
}

void RenderedText::Render() {
    // Takes the previous picture's bytes off the total before the new ones are added.
    Unlink();
    image_ = RenderText(layout_);
    letGo_ = false;
    // A label without a picture stays out of the list and costs nothing.
    if (!image_.texture) return;
    image_.texture->AccountAs(MemoryKind::TextPictures);  // a label's, not a picture made from text
    bytes_ = static_cast<int64_t>(image_.texture->Width()) * image_.texture->Height() * 4;
    HeldTexts& held = Held();
    held.bytes += bytes_;
    listed_ = true;
    older_ = held.newest;
    if (older_) older_->newer_ = this;
    held.newest = this;
    if (!held.oldest) held.oldest = this;
    // Stamped before the budget check, which could otherwise let go the very picture just made.
    drawnInFrame_ = held.frame;
    KeepWithinBudget();
}

void RenderedText::Touch() {
    HeldTexts& held = Held();
    drawnInFrame_ = held.frame;
    // Being newest already, or not listed at all, needs only the new stamp.
    if (!listed_ || held.newest == this) return;
    // Out of its place, then in at the newest end.
    if (newer_) newer_->older_ = older_;
    if (older_) older_->newer_ = newer_;
    // The label is not the newest here, so it has a newer neighbour to take over the oldest end.
    if (held.oldest == this) held.oldest = newer_;
    newer_ = nullptr;
    older_ = held.newest;
    held.newest->newer_ = this;
    held.newest = this;
}

// Does nothing for an unlisted label, so it may be called at any time, even twice in a row.
void RenderedText::Unlink() {
    if (!listed_) return;
    HeldTexts& held = Held();
    if (newer_) newer_->older_ = older_;
    if (older_) older_->newer_ = newer_;
    if (held.newest == this) held.newest = older_;
    if (held.oldest == this) held.oldest = newer_;
    newer_ = older_ = nullptr;
    listed_ = false;
    held.bytes -= bytes_;
    bytes_ = 0;
}

// Keeps the text, style and layout, so a later Update can draw the same picture again.
void RenderedText::LetGo() {
    Unlink();
    image_ = {};
    letGo_ = true;
}

void RenderedText::KeepWithinBudget() {
    HeldTexts& held = Held();
    // The list is ordered by last use, so once the oldest was drawn in this frame, so were all the
    // others, and the loop can stop even above the budget.
    while (held.bytes > kBudgetBytes && held.oldest && held.oldest->drawnInFrame_ != held.frame)
        held.oldest->LetGo();
}

}  // namespace engine
