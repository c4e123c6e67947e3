#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/renderer.h"

namespace engine {
namespace {

// Where a ray from the centre of the square [-1,1]^2 at `angle` meets its edge.
Vec2 SquareEdge(float angle) {
    Vec2 dir{std::cos(angle), std::sin(angle)};
    return dir / std::max(std::abs(dir.x), std::abs(dir.y));
}

}  // namespace

void Image::WantHeldSize(Texture& texture, float pixelsPerUnit) const {
    // A sliced picture's corners are drawn at their own size and its middle is stretched: all of it
    // is wanted. Otherwise the rectangle it fills (a fill draws part of the whole).
    const Rect r = LaidOutRect();
    const bool sliced = type == ImageType::Sliced && !borders.IsZero();
    const float w = sliced ? static_cast<float>(texture.Width()) : std::abs(r.w);
    const float h = sliced ? static_cast<float>(texture.Height()) : std::abs(r.h);
    texture.WantDrawnSize(w * pixelsPerUnit, h * pixelsPerUnit);
}

void Image::SetNativeSize() {
    if (sprite) SetSize({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
}

Rect Image::ShownRect() const {
    const Rect r = LocalRect();
    if (!preserveAspect || type != ImageType::Simple || !sprite || sprite->Width() <= 0 ||
        sprite->Height() <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    const Vec2 shown = r.w / r.h > aspect ? Vec2{r.h * aspect, r.h} : Vec2{r.w, r.w / aspect};
    return {r.x + (r.w - shown.x) / 2, r.y + (r.h - shown.y) / 2, shown.x, shown.y};
}

void Image::Draw(Renderer& renderer, const DrawArgs& args) {
    const Affine& world = args.world;
    Color tint = DrawColor(args.opacity);
    if (tint.a <= 0) return;
    Texture* texture = ShownSprite();
    if (texture != nullptr) WantHeldSize(*texture, args.pixelsPerUnit);
    if (type == ImageType::Filled) {
        DrawFilled(renderer, world, texture, tint);
    } else if (type == ImageType::Sliced && texture && !borders.IsZero()) {
        DrawSliced(renderer, world, *texture, tint);
    } else {
        Vec2 corners[4];
        TransformedCorners(world, preserveAspect ? ShownRect() : LaidOutRect(), corners);
        renderer.DrawQuadCorners(texture, corners, tint);
    }
}

void Image::DrawSliced(Renderer& renderer, const Affine& world, Texture& texture, Color tint) {
    Rect r = LaidOutRect();
    // Borders wider than the rectangle shrink together so the corners still meet.
    float shrinkX = std::min(1.0f, r.w / std::max(borders.left + borders.right, 1e-6f));
    float shrinkY = std::min(1.0f, r.h / std::max(borders.bottom + borders.top, 1e-6f));
    float xs[4] = {r.x, r.x + borders.left * shrinkX, r.x + r.w - borders.right * shrinkX, r.x + r.w};
    float ys[4] = {r.y, r.y + borders.bottom * shrinkY, r.y + r.h - borders.top * shrinkY, r.y + r.h};
    float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    float us[4] = {0, borders.left / w, 1 - borders.right / w, 1};
    float vs[4] = {0, borders.bottom / h, 1 - borders.top / h, 1};
    // Nine quads rather than one triangle mesh: unrotated quads take the renderer's copy path, which
    // the software renderer draws many times faster than triangles. That path places each quad on
    // whole pixels by itself, so at a fractional scale neighbours could leave a hairline between
    // them: unrotated, the shared edges are put on whole pixels here, once for both sides.
    const bool axisAligned = world.b == 0 && world.c == 0;
    Vec2 grid[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            grid[i][j] = world.Apply({xs[i], ys[j]});
            if (axisAligned) grid[i][j] = {std::round(grid[i][j].x), std::round(grid[i][j].y)};
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            const Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            Vec2 corners[4] = {grid[col][row], grid[col + 1][row], grid[col + 1][row + 1],
                               grid[col][row + 1]};
            renderer.DrawQuadCorners(&texture, corners, tint, uv);
        }
    }
}

void Image::DrawFilled(Renderer& renderer, const Affine& world, Texture* texture, Color tint) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(renderer, world, texture, tint, amount);
        return;
    }
    Rect r = LaidOutRect();
    Rect uv = kFullUv;
    bool fromFar = fillOrigin == 1;  // right or top
    if (fillMethod == FillMethod::Horizontal) {
        if (fromFar) r.x += r.w * (1 - amount), uv.x = 1 - amount;
        r.w *= amount;
        uv.w = amount;
    } else {
        if (fromFar) r.y += r.h * (1 - amount), uv.y = 1 - amount;
        r.h *= amount;
        uv.h = amount;
    }
    Vec2 corners[4];
    TransformedCorners(world, r, corners);
    renderer.DrawQuadCorners(texture, corners, tint, uv);
}

void Image::DrawRadial(Renderer& renderer, const Affine& world, Texture* texture, Color tint, float amount) {
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    Rect r = LaidOutRect();
    Vec2 centre = r.Center(), half{r.w / 2, r.h / 2};
    auto vertexAt = [&](Vec2 square) {
        return Vertex{world.Apply(centre + square.Scaled(half)), tint, (square + Vec2{1, 1}) / 2};
    };
    // Origins bottom, right, top, left sit at -90, 0, 90 and 180 degrees.
    float start = (static_cast<float>(std::clamp(fillOrigin, 0, 3)) - 1) * kQuarter;
    float direction = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 4 * kQuarter;
    // Centre, start, up to four corners on the way, end: at most seven points of a fan.
    std::array<Vertex, 7> fan;
    size_t count = 0;
    fan[count++] = vertexAt({0, 0});
    fan[count++] = vertexAt(SquareEdge(start));
    // Corners lie at 45 + k * 90 degrees; walk those strictly inside the sweep.
    float firstCorner = fillClockwise
                            ? std::floor((start - kQuarter / 2) / kQuarter) * kQuarter + kQuarter / 2
                            : std::ceil((start - kQuarter / 2) / kQuarter) * kQuarter + kQuarter / 2;
    for (float corner = firstCorner;; corner += direction * kQuarter) {
        float travelled = (corner - start) * direction;
        if (travelled <= 1e-5f) continue;
        if (travelled >= sweep - 1e-5f) break;
        fan[count++] = vertexAt(SquareEdge(corner));
    }
    fan[count++] = vertexAt(SquareEdge(start + direction * sweep));
    std::array<int, 15> indices;
    size_t n = 0;
    for (size_t i = 1; i + 1 < count; ++i) {
        indices[n++] = 0;
        indices[n++] = static_cast<int>(i);
        indices[n++] = static_cast<int>(i + 1);
    }
    renderer.DrawTriangles(texture, std::span<const Vertex>(fan.data(), count),
                           std::span<const int>(indices.data(), n));
}

}  // namespace engine
