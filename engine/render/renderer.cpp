/*
 * Draw calls become commands in recorded_ and reach SDL only in EndFrame, which decodes new
 * pictures, compares the commands with shown_ (the last frame drawn) and replays them whole or
 * inside the damaged rectangles. A frame runs BeginFrame, draws, EndFrame: BeginFrame settles
 * height_, which the draw calls and clips need to turn y-up coordinates into SDL's y-down ones.
 * Each command takes a copy of the clip in force, so later pushes and pops leave it alone. Pixels
 * land in the offscreen surface or in frame_, and Present carries frame_ to the window by SDL's
 * present or by copying rectangles into the window surface.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/logger.h"
#include "engine/render/text_image.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// A source rectangle in the picture's own pixels, in the pixels it holds (fewer when drawn small).
SDL_Rect HeldSource(const Texture& texture, const SDL_Rect& source) {
    // Both edges are scaled and rounded, rather than position and size, so neighbouring slices
    // still meet. A picture 100 wide held at 50: source x 25, w 25 gives edges 13 and 25, and the
    // slice from x 50 starts at 25. The result is at least one pixel each way.
    if (texture.PixelWidth() == texture.Width() && texture.PixelHeight() == texture.Height()) return source;
    const double sx = static_cast<double>(texture.PixelWidth()) / texture.Width();
    const double sy = static_cast<double>(texture.PixelHeight()) / texture.Height();
    const int x0 = static_cast<int>(std::lround(source.x * sx)),
              y0 = static_cast<int>(std::lround(source.y * sy));
    const int x1 = static_cast<int>(std::lround((source.x + source.w) * sx));
    const int y1 = static_cast<int>(std::lround((source.y + source.h) * sy));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// Two triangles sharing the diagonal from corner 0 to corner 2, for corners listed in order around
// the quad.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr float kMiterLimit = 4.0f;  // times the half width; sharper joins are cut to this

// Unit normal to the left of the direction of travel (y up): (0,0) to (10,0) gives (0,1). Points
// that coincide give zero, which DrawPolyline tests for to borrow the neighbouring segment's
// normal.
Vec2 Normal(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    float length = d.Length();
    if (length < 1e-6f) return {0, 0};
    return {-d.y / length, d.x / length};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The GL renderer's name when GL rasterises on the CPU (Mesa's llvmpipe and softpipe), else "".
std::string SoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A null renderer makes the query fail, so ForWindow may pass one and gets an empty string.
    // The prefix test also lets the GL ES renderers through.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up through SDL at run time, so the engine needs no GL library at link time. It needs
    // the GL context that the renderer has made current.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) return {};
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (text.find(soft) != std::string::npos) return text;
    }
    return {};
}

// Whole-pixel edges: rectangles that share an edge meet without a gap or an overlap (the
// software renderer truncates position and size apart, which left seams in sliced pictures).
SDL_FRect SnapToPixels(const SDL_FRect& r) {
    // x 10.4, w 5.2 has edges 10.4 and 15.6, so it covers 10 to 16; a neighbour starting at 15.6
    // starts at 16 too.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    if (x1 == x0 && r.w > 0) x1 = x0 + 1;  // a sliver still shows
    if (y1 == y0 && r.h > 0) y1 = y0 + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// An X server without direct rendering (DRI2, DRI3; Xvfb, for one) leaves GL to rasterise on the
// CPU: known before GL is loaded at all, whose software rasteriser alone holds tens of MB. Xlib is
// asked through the copy SDL has loaded, so the engine does not link it.
bool X11WithoutDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller has, so it must be
    // filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // RTLD_NOLOAD gives a handle only if the library is already in the process. It still takes a
    // reference, which dlclose gives back.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return false;
    auto query = reinterpret_cast<decltype(&XQueryExtension)>(dlsym(xlib, "XQueryExtension"));
    int opcode = 0, event = 0, error = 0;
    // When the function is not found the answer is "direct", so ForWindow goes on to try GL and
    // judges it by its renderer name instead.
    const bool direct = query == nullptr || query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                        query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    dlclose(xlib);
    return !direct;
}

}  // namespace

// Rows are stored top first while y counts from the bottom: in a buffer 4 high, y 0 reads row 3. A
// point outside gives the clear colour. The cast comes before the multiplication so that large
// buffers do not overflow int.
Color PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window) {
    // Asked before SDL_CreateRenderer, since creating an accelerated renderer is what would load
    // GL.
    const bool softwareGl = X11WithoutDirectRendering(window);
    if (softwareGl) Logger::Log("Renderer: the X server has no direct rendering");
    SDL_Renderer* renderer =
        softwareGl ? nullptr
                   : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr && !softwareGl) {
        Logger::Log(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + ")");
    } else if (const std::string gl = SoftwareGl(renderer); !gl.empty()) {
        Logger::Log("Renderer: GL draws in software (" + gl + ")");
        // SDL does not let a window's surface be used together with a renderer on that window, so
        // this one goes before the fallback asks for the surface.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (renderer != nullptr) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) Logger::Log(std::string("Renderer: ") + info.name);
        return std::unique_ptr<Renderer>(new Renderer(renderer, window, nullptr));
    }
    // Drawn in memory into a target texture; the window's own surface takes the changed parts.
    // Without this hint SDL would back that surface with a GL texture again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A software renderer must be created on some surface. One pixel is enough, as SyncFrameTarget
    // points the drawing at frame_, which has the window's size.
    SDL_Surface* standIn = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = standIn ? SDL_CreateSoftwareRenderer(standIn) : nullptr;
    // Either step may have failed. The renderer is destroyed before the surface it was made on,
    // and SDL_FreeSurface accepts null.
    if (renderer == nullptr || SDL_GetWindowSurface(window) == nullptr) {
        Logger::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(standIn);
        return nullptr;
    }
    Logger::Log("Renderer: software, changed rectangles to the window");
    return std::unique_ptr<Renderer>(new Renderer(renderer, window, standIn));
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        Logger::Error(std::string("Renderer: cannot create an offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, surface));
}

// Takes ownership of the renderer and of the surface, if there is one, but not of the window.
// Blending set here is the resting state: EndFrame turns it off for its fills and must turn it
// back on.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : renderer_(renderer), window_(window), surface_(surface) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // read as each texture is created
    Texture::AttachRenderer(window_ == nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SyncFrameTarget();
}

// Textures go before the renderer that made them, and the surface goes last because a software
// renderer draws into it.
Renderer::~Renderer() {
    Texture::DetachRenderer();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void Renderer::SyncFrameTarget() {
    if (window_ == nullptr) {  // offscreen: the surface is the frame
        width_ = surface_->w;
        height_ = surface_->h;
        return;
    }
    int w = 0, h = 0;
    if (surface_ != nullptr) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    // The old frame_ is taken off as target before it may be destroyed; the last line makes the
    // current one the target again.
    SDL_SetRenderTarget(renderer_, nullptr);
    // A null frame_ also gets here, so a failed creation is tried again at the next BeginFrame.
    if (frame_ == nullptr || w != width_ || h != height_) {
        shownValid_ = false;  // a new target holds no frame yet
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (frame_ == nullptr) {
            Logger::Error(std::string("Renderer: no frame target: ") + SDL_GetError());
        } else {
            // Shown one to one and opaque: the cheapest copy there is (software GL pays per pixel).
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
        }
        width_ = w;
        height_ = h;
    }
    SDL_SetRenderTarget(renderer_, frame_);
}

void Renderer::BeginFrame(Color clear) {
    Texture::ReleaseDropped();
    RenderedText::NewFrame();
    // Must come before any draw or clip of the frame, because these flip y with height_ as they
    // are recorded, not when they are drawn.
    SyncFrameTarget();
    clips_.clear();
    ApplyClip();
    clear_ = clear;
    recorded_.Clear();
}

bool Renderer::EndFrame(Redraw redraw, double now) {
    // Decoding refreshes the revisions in recorded_, so it has to happen before recorded_ is
    // compared with shown_.
    DecodeNewPictures();
    const SDL_Rect screen{0, 0, width_, height_};
    bool newPictures = false;
    // Damage runs only when neither earlier test asks for a whole frame; when it returns false,
    // the whole frame is drawn as well. damage_ is used for drawing only when `whole` is false.
    const bool whole =
        redraw == Redraw::Full || !shownValid_ || !recorded_.Damage(shown_, screen, damage_, newPictures);
    if (!whole && damage_.empty()) return false;  // the frame on screen already shows it
    // With the interval at 0.05 and the last draw at 10.00, a call at 10.03 waits and one at 10.06
    // draws. Waiting leaves shown_ as it was, so small moves add up rather than get lost.
    if (!whole && !newPictures && redraw == Redraw::SlowMotion && now - lastDrawnAt_ < kSlowMotionInterval) {
        return false;  // compared with the frame on screen again next time, changes and all
    }
    lastDrawnAt_ = now;
    SDL_SetRenderDrawColor(renderer_, clear_.R8(), clear_.G8(), clear_.B8(), clear_.A8());
    if (whole) {
        SetSdlClip(nullptr);
        SDL_RenderClear(renderer_);
        Replay(nullptr);
        lastDrawnArea_ = static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
    } else {
        lastDrawnArea_ = 0;
        for (const SDL_Rect& area : damage_) {
            // Clearing ignores the clip: fill the rectangle instead, replacing what was there.
            SetSdlClip(&area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            // Set again for each area, because the fills in Replay change the draw colour.
            // Blending is off so that a translucent clear colour replaces the old pixels rather
            // than mixing with them.
            SDL_SetRenderDrawColor(renderer_, clear_.R8(), clear_.G8(), clear_.B8(), clear_.A8());
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            Replay(&area);
            lastDrawnArea_ += static_cast<uint64_t>(area.w) * static_cast<uint64_t>(area.h);
        }
    }
    SetSdlClip(nullptr);
    // Only after the replay, which reads recorded_. The swap makes this frame the one to compare
    // with next time, and BeginFrame clears the list that comes back.
    recorded_.Swap(shown_);
    shownValid_ = true;
    ++framesDrawn_;
    Present(whole);
    return true;
}

void Renderer::Present(bool whole) {
    // SDL may hold draw calls back in a batch; this carries them out, so an offscreen surface has
    // its pixels when EndFrame returns.
    SDL_RenderFlush(renderer_);
    if (window_ == nullptr) return;
    if (surface_ != nullptr) {
        PresentToWindowSurface(whole);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    // All of frame_ is copied even after a partial redraw, since a window's back buffer has
    // undefined contents once presented.
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);  // keeps the last frame readable until the next one
}

// Reads the changed rectangles from the current target, frame_, straight into the window surface's
// memory, converted to its pixel format on the way.
void Renderer::PresentToWindowSurface(bool whole) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);  // a new one after a resize
    if (window == nullptr) {
        Logger::Error(std::string("Renderer: no window surface: ") + SDL_GetError());
        return;
    }
    // The window may have changed size since BeginFrame measured it, so rectangles are kept within
    // both the frame and the surface; a write past either edge would leave the pixel memory.
    const SDL_Rect all{0, 0, std::min(width_, window->w), std::min(height_, window->h)};
    if (whole) {
        damage_.assign(1, all);
    }
    if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
    size_t shown = 0;
    for (SDL_Rect& area : damage_) {
        if (!SDL_IntersectRect(&area, &all, &area)) continue;
        // Address of the area's top-left pixel: with a pitch of 7680 and 4 bytes a pixel, x 10, y
        // 2 lies at 2 * 7680 + 40 = 15400.
        auto* at = static_cast<uint8_t*>(window->pixels) + static_cast<ptrdiff_t>(area.y) * window->pitch +
                   static_cast<ptrdiff_t>(area.x) * window->format->BytesPerPixel;
        SDL_RenderReadPixels(renderer_, &area, window->format->format, at, window->pitch);
        // Rectangles that survive are packed to the front in place. `shown` cannot pass the one
        // being read, so none is overwritten before its turn.
        damage_[shown++] = area;
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    SDL_UpdateWindowSurfaceRects(window_, damage_.data(), static_cast<int>(shown));
}

void Renderer::SetSdlClip(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
}

void Renderer::DecodeNewPictures() {
    decoding_.clear();
    bool decoded = false;
    for (const DrawCommand& command : recorded_.Commands()) {
        Texture* texture = command.texture;
        if (texture == nullptr || !texture->NeedsDecode()) continue;
        // Pictures that may not be decoded on a helper are done here at once, on the calling
        // thread.
        if (!texture->DecodesOnAnyThread()) {
            texture->Decode();
            // A picture may appear in many commands but is listed once, or two threads could
            // decode the same texture at the same time.
            decoded = true;
        } else if (std::find(decoding_.begin(), decoding_.end(), texture) == decoding_.end()) {
            decoding_.push_back(texture);
        }
    }
    if (decoding_.empty()) {
        // Pixels decoded in the loop above have to be counted even when there is nothing for the
        // helpers.
        if (decoded) recorded_.RefreshRevisions();
        return;
    }
    // A screen's first frame: its pictures decoded side by side rather than one by one.
    constexpr size_t kThreads = 4;
    std::atomic<size_t> next{0};
    // The atomic increment hands each index to just one thread, and a thread that finishes early
    // takes the next picture. decoding_ must not change while this runs.
    auto decode = [this, &next] {
        for (size_t i = next++; i < decoding_.size(); i = next++) decoding_[i]->Decode();
    };
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread decodes too: two pictures start one helper,
    // ten start three.
    for (size_t t = 1; t < std::min(kThreads, decoding_.size()); ++t) helpers.emplace_back(decode);
    decode();
    // The helpers use `next` and decoding_ by reference, so they must all have ended before this
    // function goes on or returns.
    for (std::thread& helper : helpers) helper.join();
    Texture::ReleaseDropped();  // the old sizes' GPU copies, let go on the helpers
    recorded_.RefreshRevisions();
}

// Commands run in the order they were recorded, so later ones cover earlier ones. With an area,
// commands whose bounds miss it are skipped and the others are clipped to it.
void Renderer::Replay(const SDL_Rect* area) {
    for (const DrawCommand& command : recorded_.Commands()) {
        if (area != nullptr && !SDL_HasIntersection(&command.bounds, area)) continue;
        SDL_Rect clip;
        const SDL_Rect* use = area;
        if (command.clipped) {
            clip = command.clip;
            // The narrowed clip goes into a local: the command keeps its own, which the next area
            // needs unchanged.
            if (area != nullptr) SDL_IntersectRect(&command.clip, area, &clip);
            use = &clip;
        }
        SetSdlClip(use);
        const SDL_Color& tint = command.tint;
        SDL_Texture* gpu = command.texture ? command.texture->Bind(renderer_) : nullptr;
        // A picture that gives no GPU texture is left out; going on would draw its triangles as
        // plain colour.
        if (command.texture != nullptr && gpu == nullptr) continue;
        switch (command.kind) {
            case DrawCommand::Kind::Fill:
                SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
                SDL_RenderFillRectF(renderer_, &command.target);
                break;
            case DrawCommand::Kind::Copy: {
                // Colour and alpha mods stay on the SDL texture between draws, so each command
                // sets both. Triangles reset them to 255, or a tint left by an earlier copy would
                // be multiplied in.
                SDL_SetTextureColorMod(gpu, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(gpu, tint.a);
                // Converted now rather than when recorded, since the decoding in EndFrame comes in
                // between and the pixels held are known only after it.
                const SDL_Rect source = HeldSource(*command.texture, command.source);
                SDL_RenderCopyExF(renderer_, gpu, &source, &command.target, command.angle, &command.center,
                                  command.flip);
                break;
            }
            case DrawCommand::Kind::Triangles:
                if (gpu != nullptr) {
                    SDL_SetTextureColorMod(gpu, 255, 255, 255);  // the vertices carry the tint
                    SDL_SetTextureAlphaMod(gpu, 255);
                }
                SDL_RenderGeometry(renderer_, gpu, recorded_.Vertices(command),
                                   static_cast<int>(command.vertexCount), recorded_.Indices(command),
                                   static_cast<int>(command.indexCount));
                break;
        }
    }
}

// Copies the clip in force at the time of the call. `clip` counts only when `clipped` is set.
DrawCommand Renderer::NewCommand(DrawCommand::Kind kind, Texture* texture, Color tint) const {
    DrawCommand command;
    command.kind = kind;
    command.texture = texture;
    command.tint = {tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    command.clipped = clipSet_;
    command.clip = clip_;
    return command;
}

void Renderer::FillRect(Rect rect, Color color) {
    DrawQuad(nullptr, {rect.x, rect.y}, {rect.w, rect.h}, 0, {0, 0}, color);
}

void Renderer::DrawTexture(Texture& texture, Rect rect, Color tint, Rect uv) {
    DrawQuad(&texture, {rect.x, rect.y}, {rect.w, rect.h}, 0, {0, 0}, tint, uv);
}

void Renderer::DrawQuad(Texture* texture, Vec2 position, Vec2 size, float rotationDegrees, Vec2 pivot,
                        Color tint, Rect uv) {
    // A fill command has no angle, so a turned plain quad becomes triangles. Size 100 by 50 about
    // its middle at (200,200), turned 90 degrees: the bottom-left corner goes to (225,150). At 180
    // degrees DrawQuadCorners calls back here, but with rotation 0, so it ends.
    if (texture == nullptr && rotationDegrees != 0) {
        const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        auto place = [&](float fx, float fy) {
            Vec2 local{(fx - pivot.x) * size.x, (fy - pivot.y) * size.y};
            return Vec2{position.x + local.x * c - local.y * s, position.y + local.x * s + local.y * c};
        };
        const Vec2 corners[4] = {place(0, 0), place(1, 0), place(1, 1), place(0, 1)};
        DrawQuadCorners(nullptr, corners, tint, uv);
        return;
    }
    if (Clipped()) return;
    // Rectangles go through SDL's copy and fill paths: exact texel mapping on every renderer
    // (the software renderer's triangles sample small pictures poorly).
    const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                                (size.y < 0 ? SDL_FLIP_VERTICAL : 0));
    const float w = std::abs(size.x), h = std::abs(size.y);
    // A negative size mirrors the quad to the other side of its position: width -100 with pivot 0
    // at x 300 gives px 1, so the target covers 200 to 300.
    const float px = size.x < 0 ? 1 - pivot.x : pivot.x, py = size.y < 0 ? 1 - pivot.y : pivot.y;
    // SDL wants the top edge, counted from the top: height_ 1080, y 100, h 50 and pivot 0 give
    // 1080 - 150 = 930.
    SDL_FRect target{position.x - px * w, static_cast<float>(height_) - (position.y + (1 - py) * h), w, h};
    // Turned pictures keep their fractions, as their edges do not follow the pixel grid anyway.
    if (rotationDegrees == 0) target = SnapToPixels(target);
    if (texture == nullptr) {
        DrawCommand fill = NewCommand(DrawCommand::Kind::Fill, nullptr, tint);
        fill.target = target;
        recorded_.Add(fill);
        return;
    }
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // uv counts from the bottom and the source from the top: the upper half of a picture 64 high,
    // uv y 0.5 and h 0.5, starts at row 0 and takes 32. A part that rounds to nothing is not
    // drawn.
    const SDL_Rect source{static_cast<int>(std::lround(uv.x * tw)),
                          static_cast<int>(std::lround((1 - uv.y - uv.h) * th)),
                          static_cast<int>(std::lround(uv.w * tw)), static_cast<int>(std::lround(uv.h * th))};
    if (source.w <= 0 || source.h <= 0) return;
    DrawCommand copy = NewCommand(DrawCommand::Kind::Copy, texture, tint);
    copy.target = target;
    copy.source = source;
    // SDL turns clockwise, DrawQuad counter-clockwise. The centre is measured from the target's
    // top-left corner: with pivot y 0.25 and h 40 it is 30 down.
    copy.angle = -rotationDegrees;
    copy.center = {px * w, (1 - py) * h};
    copy.flip = flip;
    recorded_.Add(copy);
}

void Renderer::DrawQuadCorners(Texture* texture, const Vec2 (&corners)[4], Color tint, Rect uv) {
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) &&
        same(corners[0].x, corners[3].x) && same(corners[1].x, corners[2].x)) {
        // Unturned (perhaps mirrored): the exact rectangle path.
        const Vec2 size{corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        DrawQuad(texture, corners[0], size, 0, {0, 0}, tint, uv);
        return;
    }
    const Vertex quad[4] = {
        {corners[0], tint, {uv.x, uv.y}},
        {corners[1], tint, {uv.x + uv.w, uv.y}},
        {corners[2], tint, {uv.x + uv.w, uv.y + uv.h}},
        {corners[3], tint, {uv.x, uv.y + uv.h}},
    };
    DrawTriangles(texture, quad, kQuadIndices);
}

void Renderer::DrawTriangles(Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    // Grown by doubling: small quads between two draws of a growing polyline leave the size
    // small, and a plain resize would then grow the buffer to exactly fit, every frame.
    if (vertices.size() > vertices_.capacity())
        vertices_.reserve(std::max(vertices.size(), 2 * vertices_.capacity()));
    vertices_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // Both y axes are flipped: with height_ 1080, y 100 becomes 980, and v 0.25 becomes 0.75.
        // vertices_ is scratch space that the next call overwrites; Replay reads the vertices from
        // recorded_.
        vertices_[i] = SDL_Vertex{{v.position.x, static_cast<float>(height_) - v.position.y},
                                  {v.color.R8(), v.color.G8(), v.color.B8(), v.color.A8()},
                                  {v.uv.x, 1.0f - v.uv.y}};
    }
    Submit(texture, indices);
}

bool Renderer::Clipped() const {
    return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

void Renderer::Submit(Texture* texture, std::span<const int> indices) {
    if (Clipped()) return;
    recorded_.AddTriangles(NewCommand(DrawCommand::Kind::Triangles, texture, Color::White()), vertices_,
                           indices);
}

// Gives each point two vertices, one on each side of the line, and joins neighbouring pairs with
// two triangles per segment. Sharing the pairs means joins neither gap nor overlap.
void Renderer::DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    const size_t n = points.size();
    if (n < 2 || width <= 0) return;
    const float half = width * 0.5f;
    const size_t segments = closed ? n : n - 1;
    polyline_.resize(n * 2);
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        Vec2 before = hasPrev ? Normal(points[(i + n - 1) % n], points[i]) : Vec2{};
        Vec2 after = hasNext ? Normal(points[i], points[(i + 1) % n]) : Vec2{};
        // An open end or a repeated point has no normal on one side and borrows the other. If both
        // are zero, the two vertices fall on the point itself.
        if (before == Vec2{}) before = after;
        if (after == Vec2{}) after = before;
        Vec2 miter = before + after;
        float length = miter.Length();
        Vec2 offset = after * half;
        // A line that doubles straight back has opposite normals that sum to zero; the offset then
        // stays the plain normal of the next segment.
        if (length > 1e-6f) {
            miter = miter / length;
            float cosine = Dot(miter, after);
            // A right angle has a cosine of about 0.707, so at width 10 the join reaches 5 / 0.707
            // = 7.07. At a cosine of 0.25 or less it stops at 20; the two formulas agree at that
            // point, so the join does not jump.
            float reach = cosine > 1.0f / kMiterLimit ? half / cosine : half * kMiterLimit;
            offset = miter * reach;
        }
        polyline_[i * 2] = {points[i] + offset, color, {}};
        polyline_[i * 2 + 1] = {points[i] - offset, color, {}};
    }
    polylineIndices_.clear();
    for (size_t s = 0; s < segments; ++s) {
        // Even vertices lie on the left side, odd on the right. The remainder takes a closed line
        // back to its start: with 4 points, segment 3 joins vertices 6 and 7 to 0 and 1.
        const int a = static_cast<int>(s * 2), b = static_cast<int>(((s + 1) % n) * 2);
        for (int index : {a, a + 1, b + 1, a, b + 1, b}) polylineIndices_.push_back(index);
    }
    DrawTriangles(nullptr, polyline_, polylineIndices_);
}

void Renderer::PushClip(Rect rect) {
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
        const float x1 = std::min(rect.x + rect.w, outer.x + outer.w);
        const float y1 = std::min(rect.y + rect.h, outer.y + outer.h);
        // Rectangles that do not meet give size 0, not a negative one: 150 to 200 inside 0 to 100
        // has x1 - x0 = -50, stored as 0. Clipped() then drops draws until the matching PopClip.
        rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(rect);
    ApplyClip();
}

void Renderer::PopClip() {
    // One pop too many does nothing; with the stack empty, ApplyClip turns clipping off.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    clipSet_ = !clips_.empty();
    if (!clipSet_) return;
    const Rect& r = clips_.back();
    // Edges are rounded, so adjoining clips meet. With height_ 100, y 10 and h 20 give edges 10
    // and 30, and an SDL clip from row 70, 20 high.
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.h));
    clip_ = {x0, height_ - y1, x1 - x0, y1 - y0};
}

// Reads the current target, so it gives the last frame drawn; commands recorded since BeginFrame
// show only after EndFrame. A failed read is logged and the buffer is still returned at full size.
PixelBuffer Renderer::ReadPixels() const {
    PixelBuffer buffer{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4)};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, buffer.rgba.data(), width_ * 4) !=
        0) {
        Logger::Error(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
    }
    return buffer;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    PixelBuffer frame = ReadPixels();
    // The surface borrows frame.rgba without copying it, so `frame` has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height,
                                                              32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Logger::Error("Screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    // Next to the target, so the rename stays on one file system and a reader never finds a
    // half-written PNG under the final name.
    const std::string temp = path + ".tmp";
    const bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (written) std::filesystem::rename(temp, target, error);
    // A folder that could not be made shows up here as a failed write. `written` tells which step
    // failed, and so whether the message comes from the rename or from SDL_image.
    if (!written || error) {
        Logger::Error("Screenshot " + path +
                      ": cannot write: " + (written ? error.message() : IMG_GetError()));
        std::filesystem::remove(temp, error);
        return false;
    }
    Logger::Log("Screenshot " + path);
    return true;
}

}  // namespace engine
