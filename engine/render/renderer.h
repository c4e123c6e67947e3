// 2D drawing on an SDL_Renderer: a window's (accelerated when possible) or a software renderer on
// an offscreen surface (headless). Coordinates are pixels with the origin at the BOTTOM LEFT, y up.
// A frame's draw calls are recorded and drawn at EndFrame, which may leave a frame that looks like
// the one on screen undrawn, or redraw only the places that changed. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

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
    // Draws into the window; nullptr on failure. A GPU draws through its renderer; without one
    // (no accelerated renderer, or GL itself in software) frames are drawn in memory and only
    // their changed rectangles are copied to the window, which costs far less than a software
    // GL's full-window copy per frame.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window);
    // Draws with the software renderer into a surface of this size: no display needed.
    static std::unique_ptr<Renderer> Offscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The drawing surface in pixels (follows the window's size).
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Full: the whole frame is drawn and shown, whatever was there. Changed: what differs from
    // the frame on screen is drawn and shown, nothing when nothing does. SlowMotion: as Changed,
    // but a frame that differs only by moves in a few small places (no new picture in a
    // texture) waits until kSlowMotionInterval has passed since the last frame drawn: a slow
    // drift steps a pixel at a time however often it is drawn.
    enum class Redraw { Full, Changed, SlowMotion };
    static constexpr double kSlowMotionInterval = 1.0 / 20;

    void BeginFrame(Color clear);
    // Draws the recorded frame as `redraw` says and shows it in the window; true when it drew.
    // `now` is the frame clock's time (SlowMotion measures its interval with it).
    bool EndFrame(Redraw redraw = Redraw::Full, double now = 0);
    // The window's pixels were lost (exposed, resized): the next frame is drawn whole.
    void Invalidate() { shownValid_ = false; }
    // Frames drawn (wholly or in part) since the renderer was made.
    uint64_t FramesDrawn() const { return framesDrawn_; }
    // Pixels of the last frame drawn, summed over its redrawn rectangles.
    uint64_t LastDrawnArea() const { return lastDrawnArea_; }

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
    // Shows the frame: the renderer's own present, or the changed rectangles into the window.
    void Present(bool whole);
    void PresentToWindowSurface(bool whole);
    void ApplyClip();
    bool Clipped() const;  // an empty clip rect: draw nothing
    DrawCommand NewCommand(DrawCommand::Kind kind, Texture* texture, Color tint) const;
    void Submit(Texture* texture, std::span<const int> indices);
    // Makes the pixels of the deferred pictures this frame draws anew, on a few threads.
    void DecodeNewPictures();
    // Draws the recorded commands that reach `area` (null: all of them) inside it.
    void Replay(const SDL_Rect* area);
    void SetSdlClip(const SDL_Rect* clip);

    SDL_Renderer* renderer_;
    SDL_Window* window_;            // null offscreen
    SDL_Surface* surface_;          // offscreen: the frame; a window drawn in memory: a stand-in
    SDL_Texture* frame_ = nullptr;  // window mode: the frame is drawn here so it can be read back
    int width_ = 0;
    int height_ = 0;
    std::vector<SDL_Vertex> vertices_;  // reused every draw: no per-frame allocation
    std::vector<Vertex> polyline_;
    std::vector<int> polylineIndices_;
    std::vector<Rect> clips_;
    bool clipSet_ = false;  // the clip recorded commands get
    SDL_Rect clip_{};
    Color clear_ = Color::Black();
    DrawList recorded_;  // this frame's
    DrawList shown_;     // the frame in the target
    bool shownValid_ = false;
    std::vector<SDL_Rect> damage_;
    std::vector<Texture*> decoding_;  // reused: no allocation while no new picture comes
    uint64_t framesDrawn_ = 0;
    double lastDrawnAt_ = 0;
    uint64_t lastDrawnArea_ = 0;
};

}  // namespace engine
