/*
 * Records draw commands with the pixels they may touch, then compares two such lists to find what
 * to redraw. Add and AddTriangles work out a command's bounds and pass it to Finish, which applies
 * the clip, notes the texture's identity and revision, and stores it. Damage pairs the commands of
 * both lists by position, and each pair that Same tells apart adds the old and new bounds to a set
 * of disjoint rectangles. Triangle commands hold offsets into the vertex and index arrays of their
 * own list, so the three vectors must be cleared and swapped together.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Filtering reaches a pixel past a picture's edge, and positions are compared rounded.
constexpr int kDamagePadding = 2;
// Past this share of the screen one full redraw costs less than the rectangles.
constexpr double kFullRedrawShare = 0.5;

long Pixel(float v) {
    return std::lround(v);
}

// Compares edges, not sizes: x 0.4 with width 10.2 and x 0 with width 10 round alike in both
// numbers, but their right edges fall on 11 and 10.
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return Pixel(a.x) == Pixel(b.x) && Pixel(a.y) == Pixel(b.y) && Pixel(a.x + a.w) == Pixel(b.x + b.w) &&
           Pixel(a.y + a.h) == Pixel(b.y + b.h);
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Texture coordinates are fractions of the picture, so rounding them would make 0.1 and 0.4 equal;
// they are compared exactly.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return Pixel(a.position.x) == Pixel(b.position.x) && Pixel(a.position.y) == Pixel(b.position.y) &&
           SameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Rounds outward so that partly covered pixels count: 1.2 to 3.1 gives left 1 and width 3.
SDL_Rect Enclosing(float x0, float y0, float x1, float y1) {
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Adds `rect` to the set, merged with every rectangle it touches.
void AddDamage(std::vector<SDL_Rect>& damage, SDL_Rect rect) {
    for (size_t i = 0; i < damage.size();) {
        if (SDL_HasIntersection(&damage[i], &rect)) {
            rect = Union(rect, damage[i]);
            damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown rectangle may now touch one already passed, so the search starts over.
            // Take A at x 0-10, y 20-30 and B at x 5-30, y 0-5: a new one at x 25-35, y 0-30
            // misses A, but merged with B it spans x 5-35 and hits A. Each merge removes an entry,
            // so this ends.
            i = 0;
        } else {
            ++i;
        }
    }
    damage.push_back(rect);
}

}  // namespace

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// Reads through the recorded pointers, so the textures must still be alive.
void DrawList::RefreshRevisions() {
    for (DrawCommand& command : commands_) {
        if (command.texture != nullptr) command.revision = command.texture->Revision();
    }
}

// The caller must have set the bounds. False means they were empty or wholly clipped away, and
// nothing was stored.
bool DrawList::Finish(DrawCommand& command) {
    if (command.clipped && !SDL_IntersectRect(&command.bounds, &command.clip, &command.bounds)) return false;
    if (command.bounds.w <= 0 || command.bounds.h <= 0) return false;
    command.textureId = command.texture ? command.texture->Id() : 0;
    command.revision = command.texture ? command.texture->Revision() : 0;
    commands_.push_back(command);
    return true;
}

bool DrawList::Add(DrawCommand command) {
    const SDL_FRect& t = command.target;
    if (command.kind == DrawCommand::Kind::Copy && command.angle != 0) {
        // The corners turned about the centre.
        const double radians = command.angle * 3.14159265358979323846 / 180.0;
        const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
        const float ox = t.x + command.center.x, oy = t.y + command.center.y;
        // Starting from the turning point keeps it inside the bounds even when it lies outside the
        // picture: the box may be too large, not too small.
        float x0 = ox, y0 = oy, x1 = ox, y1 = oy;
        for (auto [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
            const float dx = t.x + fx * t.w - ox, dy = t.y + fy * t.h - oy;
            // With y down this turns clockwise: at 90 degrees a corner 10 to the right of the
            // centre ends 10 below it.
            const float x = ox + dx * c - dy * s, y = oy + dx * s + dy * c;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        command.bounds = Enclosing(x0, y0, x1, y1);
    } else {
        command.bounds = Enclosing(t.x, t.y, t.x + t.w, t.y + t.h);
    }
    return Finish(command);
}

bool DrawList::AddTriangles(DrawCommand command, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices) {
    if (vertices.empty()) return false;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    command.kind = DrawCommand::Kind::Triangles;
    command.bounds = Enclosing(x0, y0, x1, y1);
    // The offsets are the array sizes before this command's data goes in. The data is appended
    // after Finish accepts the command, so a rejected one leaves no stray vertices behind.
    command.firstVertex = static_cast<uint32_t>(vertices_.size());
    command.vertexCount = static_cast<uint32_t>(vertices.size());
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = static_cast<uint32_t>(indices.size());
    if (!Finish(command)) return false;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    return true;
}

// `b` must belong to `otherList`, since its offsets count into that list's arrays. The offsets
// themselves are not compared: equal triangles may sit at different places in the two lists.
bool DrawList::Same(const DrawCommand& a, const DrawList& otherList, const DrawCommand& b) const {
    if (a.kind != b.kind || a.flip != b.flip || a.clipped != b.clipped || a.textureId != b.textureId ||
        a.revision != b.revision || !SameColor(a.tint, b.tint)) {
        return false;
    }
    if (a.clipped && !SDL_RectEquals(&a.clip, &b.clip)) return false;
    switch (a.kind) {
        case DrawCommand::Kind::Fill:
            return SameRect(a.target, b.target);
        case DrawCommand::Kind::Copy:
            return SameRect(a.target, b.target) && SDL_RectEquals(&a.source, &b.source) &&
                   a.angle == b.angle && Pixel(a.center.x) == Pixel(b.center.x) &&
                   Pixel(a.center.y) == Pixel(b.center.y);
        case DrawCommand::Kind::Triangles:
            // The counts must match first: std::equal below takes the second range to be as long
            // as the first.
            if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
            return std::equal(Vertices(a), Vertices(a) + a.vertexCount, otherList.Vertices(b), SameVertex) &&
                   (a.indexCount == 0 ||
                    std::equal(Indices(a), Indices(a) + a.indexCount, otherList.Indices(b)));
    }
    return false;
}

bool DrawList::Damage(const DrawList& shown, SDL_Rect screen, std::vector<SDL_Rect>& damage,
                      bool& newPictures) const {
    damage.clear();
    newPictures = false;
    // Commands are paired by position, so with differing counts there is no pairing to trust, and
    // newPictures stays false.
    if (commands_.size() != shown.commands_.size()) return false;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& now = commands_[i];
        const DrawCommand& before = shown.commands_[i];
        if (Same(now, shown, before)) continue;
        // Noted before the screen test below, so new pixels in a picture drawn off screen count
        // too.
        newPictures = newPictures || (now.textureId == before.textureId && now.revision != before.revision);
        // The old place must be repainted as well as the new one. A 10 pixel wide picture moved
        // from x 100 to 105 gives x 100-115, and 98-117 once padded.
        SDL_Rect changed = Union(now.bounds, before.bounds);
        changed = {changed.x - kDamagePadding, changed.y - kDamagePadding, changed.w + 2 * kDamagePadding,
                   changed.h + 2 * kDamagePadding};
        if (!SDL_IntersectRect(&changed, &screen, &changed)) continue;
        AddDamage(damage, changed);
    }
    // Tested after the loop because a later change can merge several rectangles into one and bring
    // the count down again.
    if (damage.size() > static_cast<size_t>(kMaxDamage)) return false;
    double area = 0;
    // The rectangles are disjoint, so no pixel is counted twice.
    for (const SDL_Rect& r : damage) area += static_cast<double>(r.w) * r.h;
    return area <= kFullRedrawShare * screen.w * screen.h;
}

void DrawList::Swap(DrawList& other) noexcept {
    commands_.swap(other.commands_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
}

}  // namespace engine
