// A thick line through points with round joins and caps, drawn as one picture: its coverage is
// worked out first and then tinted once, so a translucent line paints each pixel once, with no
// darker wedges where it turns or crosses itself. The picture is the drawing surface's size and
// is redrawn only where the line changed (a growing trace adds its new segments alone).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Renderer;
class Texture;

class PolylineMask {
public:
    // `points` in pixels (origin bottom left, y up), `width` in pixels.
    void Draw(Renderer& renderer, std::span<const Vec2> points, float width, Color color);

    // Lets the picture and its pixels go (a screen closed); the next Draw makes them again.
    void Release();

    // The coverage of pixel (x, y) (y up) after the last Draw, 0 to 255: for tests.
    uint8_t CoverageAt(int x, int y) const;

private:
    void Resize(int width, int height);
    void Erase();
    void AddSegment(Vec2 a, Vec2 b, float radius);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;  // white, the coverage in alpha; rows top first
    std::shared_ptr<Texture> texture_;
    std::vector<Vec2> drawn_;  // the points the picture shows
    float drawnWidth_ = 0;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // what the picture covers, y up
};

}  // namespace engine
