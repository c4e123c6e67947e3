/*
 * Keeps a surface-sized picture whose alpha is the coverage of a line, and draws it tinted. Draw
 * makes the picture fit the surface, compares the points and width with those shown, then leaves
 * the pixels alone, adds the new segments or erases and starts afresh. Coordinates are y up while
 * the rows are stored top first, so each pixel access flips y. The dirty box encloses what was
 * painted since the last erase; it limits both the erasing and the blending.
 */
#include "engine/render/polyline_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Clamping t to the segment's ends gives the round caps: for a (0,0), b (4,0) and p (5,3), t is
// 20/16, cut to 1, so the distance runs to b. A segment of no length counts as the point a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = Dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

}  // namespace

void PolylineMask::Resize(int width, int height) {
    // The texture is tested too, so a failed creation is tried again by the next Draw.
    if (width == width_ && height == height_ && texture_) return;
    width_ = width;
    height_ = height;
    rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // The colour is set to white once; later steps write alpha alone.
    for (size_t i = 0; i < rgba_.size(); i += 4) rgba_[i] = rgba_[i + 1] = rgba_[i + 2] = 255;
    texture_ = Texture::FromPixels(width, height, rgba_.data(), "polyline mask");
    // With no points on record, Draw takes the line as new and paints all of it.
    drawn_.clear();
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
}

void PolylineMask::Erase() {
    for (int y = dirtyY0_; y < dirtyY1_; ++y) {
        // In a picture 100 high, y 0 is row 99.
        uint8_t* row = rgba_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
        for (int x = dirtyX0_; x < dirtyX1_; ++x) row[x * 4 + 3] = 0;
    }
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    drawn_.clear();
}

// A capsule: every pixel within `radius` of the segment, its edge smoothed over one pixel; a
// pixel keeps the larger of its coverages, so overlaps add nothing.
void PolylineMask::AddSegment(Vec2 a, Vec2 b, float radius) {
    // Coverage ends at radius + 0.5, so this margin holds the whole soft edge.
    const float reach = radius + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = rgba_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
        for (int x = x0; x < x1; ++x) {
            const float d = DistanceToSegment({x + 0.5f, y + 0.5f}, a, b);
            // For radius 2, a pixel centre at distance 1.5 is fully covered, at 2 half covered
            // (alpha 128) and at 2.5 not at all.
            const float coverage = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            uint8_t& alpha = row[x * 4 + 3];
            alpha = std::max(alpha, static_cast<uint8_t>(std::lround(coverage * 255)));
        }
    }
    // An empty box is replaced, not extended: its zeros would stretch the union to the origin.
    if (dirtyX1_ == dirtyX0_) {
        dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
    }
}

void PolylineMask::Draw(Renderer& renderer, std::span<const Vec2> points, float width, Color color) {
    if (points.empty() || width <= 0 || color.a <= 0 || renderer.Width() <= 0 || renderer.Height() <= 0)
        return;
    Resize(renderer.Width(), renderer.Height());
    if (!texture_) return;
    // The colour is left out, since it is applied as a tint when drawing: a fading line needs no
    // new pixels.
    const bool same =
        width == drawnWidth_ && std::equal(points.begin(), points.end(), drawn_.begin(), drawn_.end());
    if (!same) {
        // A line that grew from the one shown adds its new segments; any other starts afresh.
        const bool grew = width == drawnWidth_ && !drawn_.empty() && points.size() > drawn_.size() &&
                          std::equal(drawn_.begin(), drawn_.end(), points.begin());
        size_t from = 0;
        if (grew) {
            // The last point shown begins the first new segment: with 3 points shown and 5 given,
            // segments 2-3 and 3-4 are added.
            from = drawn_.size() - 1;
        } else {
            Erase();
        }
        const float radius = width / 2;
        // One point has no segments, so it is painted as a dot.
        if (points.size() == 1) AddSegment(points[0], points[0], radius);
        for (size_t i = from; i + 1 < points.size(); ++i) AddSegment(points[i], points[i + 1], radius);
        // Grown by doubling: a trace adds a point a frame, and assign alone would grow the
        // storage to exactly fit, every frame.
        if (points.size() > drawn_.capacity()) drawn_.reserve(std::max(points.size(), 2 * drawn_.capacity()));
        drawn_.assign(points.begin(), points.end());
        drawnWidth_ = width;
        texture_->UpdatePixels(rgba_.data(), width_ * 4);
    }
    // The box stays empty when the line lies wholly outside the surface.
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) return;
    // Only the part the line covers is blended.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const Rect area{static_cast<float>(dirtyX0_), static_cast<float>(dirtyY0_),
                    static_cast<float>(dirtyX1_ - dirtyX0_), static_cast<float>(dirtyY1_ - dirtyY0_)};
    // The texture part matches the area, so pixels map one to one: on a surface 800 wide, x 200
    // and width 100 become 0.25 and 0.125.
    renderer.DrawTexture(*texture_, area, color, {area.x / w, area.y / h, area.w / w, area.h / h});
}

void PolylineMask::Release() {
    // Swapping with an empty vector gives the storage back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(rgba_);
    std::vector<Vec2>().swap(drawn_);
    texture_.reset();
    width_ = height_ = 0;
    drawnWidth_ = 0;
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
}

uint8_t PolylineMask::CoverageAt(int x, int y) const {
    // After Release the size is 0, so this also keeps reads out of the emptied buffer.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return rgba_[(static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                  static_cast<size_t>(x)) *
                     4 +
                 3];
}

}  // namespace engine
