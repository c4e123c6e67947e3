// 2D drawing on an SDL_Renderer: a window's (accelerated when possible) or a software renderer on
// an offscreen surface (headless). Coordinates are pixels with the origin at the BOTTOM LEFT, y up.
// Main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Texture;

// One corner of a triangle. `uv` is y up too: (0,0) is the picture's bottom-left corner.
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// The whole frame read back, rows top first; At() takes y up like every draw call.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int y) const;
};

inline constexpr Rect kFullUv{0, 0, 1, 1};

class Renderer {
public:
    // Draws into the window (accelerated renderer, falling back to software); nullptr on failure.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window);
    // Draws with the software renderer into a surface of this size: no display needed.
    static std::unique_ptr<Renderer> Offscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The drawing surface in pixels (follows the window's size).
    int Width() const { return width_; }
    int Height() const { return height_; }

    void BeginFrame(Color clear);
    void EndFrame();  // shows the frame in the window (nothing to do offscreen)

    void FillRect(Rect rect, Color color);
    // `rect` in pixels; `uv` the part of the picture to show; `tint` multiplies (alpha = opacity).
    void DrawTexture(Texture& texture, Rect rect, Color tint = Color::White(), Rect uv = kFullUv);
    // A picture of `size` turned `rotationDegrees` counter-clockwise about `pivot` (0..1 of size),
    // which sits at `position`. `texture` may be null for a plain coloured quad.
    void DrawQuad(Texture* texture, Vec2 position, Vec2 size, float rotationDegrees, Vec2 pivot, Color tint,
                  Rect uv = kFullUv);
    // Any four corners: bottom-left, bottom-right, top-right, top-left.
    void DrawQuadCorners(Texture* texture, const Vec2 (&corners)[4], Color tint, Rect uv = kFullUv);
    // Triangles; `indices` empty means consecutive triples of vertices. The software renderer
    // samples pictures of a few pixels coarsely here: prefer DrawQuad/DrawTexture for rectangles.
    void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {});
    // A line through `points`, `width` pixels wide, with mitred joins.
    void DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed = false);

    // Clipping nests: each pushed rect is intersected with the one before.
    void PushClip(Rect rect);
    void PopClip();

    PixelBuffer ReadPixels() const;
    // Writes a PNG (whole, through a temp file); false and a log line on failure.
    bool SaveScreenshot(const std::string& path) const;

    SDL_Renderer* Sdl() const { return renderer_; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface);
    void SyncFrameTarget();
    void ApplyClip();
    bool Clipped() const;  // an empty clip rect: draw nothing
    void Submit(Texture* texture, std::span<const int> indices);

    SDL_Renderer* renderer_;
    SDL_Window* window_;            // null offscreen
    SDL_Surface* surface_;          // the offscreen surface, or null
    SDL_Texture* frame_ = nullptr;  // window mode: the frame is drawn here so it can be read back
    int width_ = 0;
    int height_ = 0;
    std::vector<SDL_Vertex> vertices_;  // reused every draw: no per-frame allocation
    std::vector<Vertex> polyline_;
    std::vector<int> polylineIndices_;
    std::vector<Rect> clips_;
};

}  // namespace engine
