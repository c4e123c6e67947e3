/*
 * Turns a laid-out text into a picture: each glyph is rendered by the font faces, resampled to its
 * scale and blended onto a transparent canvas, which becomes a texture at once or when a frame
 * first draws it. RenderedText caches such a picture per label and threads the labels that hold
 * one onto a shared list, ordered by last use. Each frame must begin with NewFrame, because the
 * frame counter decides which pictures may be dropped when the byte total passes the budget. A
 * dropped picture is drawn again from the kept layout.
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

// Tightly packed RGBA rows with straight alpha, row 0 at the top.
struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> rgba;

    // Straight-alpha "over": keeps glyph edges free of dark fringes on the transparent canvas.
    void Blend(int x, int y, float r, float g, float b, float a) {
        // Rejecting a <= 0 also keeps outA above zero, so the division in mix is defined even on
        // an untouched pixel.
        if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
        uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        const float da = p[3] / 255.0f;
        const float outA = a + da * (1 - a);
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

// A glyph's pixel as premultiplied RGBA, transparent outside it.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Neighbours outside the glyph count as transparent, so the cubic filter can read past the edges
// and fade them out. The pitch is in bytes, hence the row offset is added before the cast to
// 32-bit pixels.
Premultiplied PixelAt(const SDL_Surface* glyph, int x, int y) {
    if (x < 0 || y < 0 || x >= glyph->w || y >= glyph->h) return {};
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyph->pixels) +
                                                        static_cast<ptrdiff_t>(y) * glyph->pitch);
    const uint32_t argb = row[x];
    const float alpha = (argb >> 24) / 255.0f;
    return {((argb >> 16) & 0xFF) / 255.0f * alpha, ((argb >> 8) & 0xFF) / 255.0f * alpha,
            (argb & 0xFF) / 255.0f * alpha, alpha};
}

// Catmull-Rom weights of the four source pixels around a sample `t` past the second.
void CubicWeights(float t, float w[4]) {
    // The weights sum to 1. At t = 0 they are 0, 1, 0, 0, the source pixel itself; at t = 0.5 they
    // are -0.0625, 0.5625, 0.5625, -0.0625, and the negative ends are what can overshoot.
    const float t2 = t * t, t3 = t2 * t;
    w[0] = 0.5f * (-t3 + 2 * t2 - t);
    w[1] = 0.5f * (3 * t3 - 5 * t2 + 2);
    w[2] = 0.5f * (-3 * t3 + 4 * t2 + t);
    w[3] = 0.5f * (t3 - t2);
}

// The glyph enlarged: each target pixel is a bicubic sample of the source, so a bitmap emoji
// drawn larger than its strike keeps smooth, sharp edges instead of blocks.
Premultiplied SampleEnlarged(const SDL_Surface* glyph, int tx, int ty, float scale) {
    // Maps pixel centre to pixel centre: at scale 2, tx = 0 gives sx = -0.25. Floor then yields x0
    // = -1 and t = 0.75, reading columns -2 to 1; a plain cast would round towards zero and make t
    // negative.
    const float sx = (tx + 0.5f) / scale - 0.5f, sy = (ty + 0.5f) / scale - 0.5f;
    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
    float wx[4], wy[4];
    CubicWeights(sx - x0, wx);
    CubicWeights(sy - y0, wy);
    Premultiplied sum;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const Premultiplied p = PixelAt(glyph, x0 - 1 + i, y0 - 1 + j);
            const float w = wx[i] * wy[j];
            sum.r += p.r * w;
            sum.g += p.g * w;
            sum.b += p.b * w;
            sum.a += p.a * w;
        }
    }
    // Alpha is clamped first because it is the upper bound for the colours below.
    sum.a = std::clamp(sum.a, 0.0f, 1.0f);
    // Premultiplied colour never exceeds its alpha (the cubic's overshoot would light a rim).
    sum.r = std::clamp(sum.r, 0.0f, sum.a);
    sum.g = std::clamp(sum.g, 0.0f, sum.a);
    sum.b = std::clamp(sum.b, 0.0f, sum.a);
    return sum;
}

// The glyph made smaller or kept: each target pixel averages the source pixels it covers.
Premultiplied SampleReduced(const SDL_Surface* glyph, int tx, int ty, float scale) {
    // At scale 0.5, tx = 3 covers columns 6 and 7. The max keeps the span at least one pixel wide,
    // so at scale 1 this is an exact copy.
    const int sy0 = static_cast<int>(ty / scale), sy1 = std::max(sy0 + 1, static_cast<int>((ty + 1) / scale));
    const int sx0 = static_cast<int>(tx / scale), sx1 = std::max(sx0 + 1, static_cast<int>((tx + 1) / scale));
    Premultiplied sum;
    int count = 0;
    for (int sy = sy0; sy < std::min(sy1, glyph->h); ++sy) {
        for (int sx = sx0; sx < std::min(sx1, glyph->w); ++sx, ++count) {
            const Premultiplied p = PixelAt(glyph, sx, sy);
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
            sum.a += p.a;
        }
    }
    // Divides by the pixels really read: a 3 wide glyph at 0.5 becomes 2 wide, and its second
    // column averages source column 2 alone.
    if (count > 0) {
        sum.r /= count;
        sum.g /= count;
        sum.b /= count;
        sum.a /= count;
    }
    return sum;
}

// Copies one glyph onto the canvas at (left, top), scaled by `scale`. Text glyphs take `tint`'s
// colour; emoji keep theirs.
void Compose(Canvas& canvas, SDL_Surface* glyph, int left, int top, float scale, Color tint,
             bool keepColour) {
    // SDL requires the lock before pixels of some surfaces may be read; it is paired with the
    // unlock after the loops.
    SDL_LockSurface(glyph);
    const int width = static_cast<int>(std::lround(glyph->w * scale));
    const int height = static_cast<int>(std::lround(glyph->h * scale));
    const bool enlarged = scale > 1.001f;
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx) {
            const Premultiplied p =
                enlarged ? SampleEnlarged(glyph, tx, ty, scale) : SampleReduced(glyph, tx, ty, scale);
            // Besides saving work, this guards the divisions by p.a that turn the colour back to
            // straight alpha for Blend.
            if (p.a <= 0) continue;
            if (keepColour) {
                canvas.Blend(left + tx, top + ty, p.r / p.a, p.g / p.a, p.b / p.a, p.a * tint.a);
            } else {
                canvas.Blend(left + tx, top + ty, tint.r, tint.g, tint.b, p.a * tint.a);
            }
        }
    }
    SDL_UnlockSurface(glyph);
}

// Where the picture of `layout` goes: its lines' extent with a margin, since ink may reach past
// the advances (overhangs, italics-like shapes).
Rect ImageRect(const TextLayoutResult& layout) {
    // Whole-number edges give the canvas a whole size. With pixelSize 18 the margin is ceil(4.5) =
    // 5, so content 40 wide at x = 0 gives a picture 50 wide at x = -5.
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
    // All zero means transparent, the state Blend builds on. The size_t cast comes first so that
    // the product is not computed in int.
    canvas.rgba.assign(static_cast<size_t>(canvas.width) * canvas.height * 4, 0);
    for (const LaidOutGlyph& glyph : layout.glyphs) {
        std::string_view cluster = std::string_view(layout.text).substr(glyph.byteOffset, glyph.byteLength);
        size_t pos = 0;
        const char32_t first = DecodeUtf8(cluster, pos);
        if (first == ' ') continue;
        GlyphPicture picture = fonts.Render(cluster, first, glyph.emoji);
        if (picture.surface == nullptr) continue;
        const int left = static_cast<int>(std::lround(glyph.x + picture.left - rect.x));
        // Layout y runs up and canvas rows run down, so the row is the distance from the rect's
        // top edge. With rect.y = -5, rect.h = 30, baseline 4 and top 14, it is 25 - 18 = row 7.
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
    // The layout is captured by value because this runs later, when the caller's may be gone.
    // Missing fonts or a failed surface give null.
    auto draw = [layout, rect](int, int) -> SDL_Surface* {
        const std::optional<Canvas> canvas = Draw(layout, rect);
        SDL_Surface* surface = canvas ? SDL_CreateRGBSurfaceWithFormat(0, canvas->width, canvas->height, 32,
                                                                       SDL_PIXELFORMAT_RGBA32)
                                      : nullptr;
        if (surface == nullptr) return nullptr;
        // Copied row by row, since the surface's pitch may be larger than width * 4.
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
    // The list runs through the labels' own newer_ and older_ pointers and owns nothing. `bytes`
    // is the sum of bytes_ over listed labels, so linking and unlinking must adjust both together.
    RenderedText* newest = nullptr;
    RenderedText* oldest = nullptr;
    int64_t bytes = 0;
    uint64_t frame = 1;
};

HeldTexts& Held() {
    static HeldTexts held;
    return held;
}

}  // namespace

// The list links are not copied, as they belong to the other object's place. Setting letGo_ makes
// the next Update with the same text draw from the copied layout without laying out again.
RenderedText::RenderedText(const RenderedText& other)
    : markup_(other.markup_),
      style_(other.style_),
      rendered_(other.rendered_),
      layout_(other.layout_),
      letGo_(other.rendered_) {}

RenderedText& RenderedText::operator=(const RenderedText& other) {
    if (this == &other) return *this;
    // Leaves the list while bytes_ still describes the old picture, so the total stays right.
    Unlink();
    markup_ = other.markup_;
    style_ = other.style_;
    rendered_ = other.rendered_;
    layout_ = other.layout_;
    image_ = {};
    letGo_ = other.rendered_;
    return *this;
}

// Without this the neighbours and the list ends would point at a dead label.
RenderedText::~RenderedText() {
    Unlink();
}

void RenderedText::NewFrame() {
    ++Held().frame;
}

int64_t RenderedText::HeldBytes() {
    return Held().bytes;
}

// The returned reference is to this label's own image, whose texture is null for text without ink.
// Being touched here protects the picture from the budget for the rest of the frame, but a later
// frame may empty it.
const TextImage& RenderedText::Update(std::string_view markup, const TextStyle& style) {
    // rendered_ is needed because a new label's empty markup and default style could match the
    // first request.
    if (rendered_ && markup == markup_ && style == style_) {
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
    Unlink();
    image_ = RenderText(layout_);
    // Cleared even if no texture came out, so an empty result is not tried again until the text or
    // style changes.
    letGo_ = false;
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
    // Must be set before the budget check, or this new picture could itself be let go.
    drawnInFrame_ = held.frame;
    KeepWithinBudget();
}

void RenderedText::Touch() {
    HeldTexts& held = Held();
    drawnInFrame_ = held.frame;
    // Past this point the label is listed but not newest, so newer_ and held.newest are not null.
    // Touching C in A, B, C (newest first) gives C, A, B, with B the oldest.
    if (!listed_ || held.newest == this) return;
    // Out of its place, then in at the newest end.
    if (newer_) newer_->older_ = older_;
    if (older_) older_->newer_ = newer_;
    if (held.oldest == this) held.oldest = newer_;
    newer_ = nullptr;
    older_ = held.newest;
    held.newest->newer_ = this;
    held.newest = this;
}

// Does nothing when unlisted, so callers need not check. The picture itself is left alone.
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

// Keeps markup_, style_ and layout_, so the next Update only has to redraw. The texture's memory
// goes once no one else shares it.
void RenderedText::LetGo() {
    Unlink();
    image_ = {};
    letGo_ = true;
}

void RenderedText::KeepWithinBudget() {
    HeldTexts& held = Held();
    // Looking at the oldest is enough: drawing stamps the frame and moves a label to the newest
    // end, so if the oldest belongs to this frame, all do. The total may then stay above the
    // budget. Each LetGo shortens the list, so the loop ends.
    while (held.bytes > kBudgetBytes && held.oldest && held.oldest->drawnInFrame_ != held.frame)
        held.oldest->LetGo();
}

}  // namespace engine
