#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <numbers>
#include <system_error>

#include "engine/core/logger.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr float kMiterLimit = 4.0f;  // times the half width; sharper joins are cut to this

Vec2 Normal(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    float length = d.Length();
    if (length < 1e-6f) return {0, 0};
    return {-d.y / length, d.x / length};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

Color PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        Logger::Log(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                    "), using software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        Logger::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) Logger::Log(std::string("Renderer: ") + info.name);
    return std::unique_ptr<Renderer>(new Renderer(renderer, window, nullptr));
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

Renderer::Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : renderer_(renderer), window_(window), surface_(surface) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // read as each texture is created
    Texture::AttachRenderer();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SyncFrameTarget();
}

Renderer::~Renderer() {
    Texture::DetachRenderer();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void Renderer::SyncFrameTarget() {
    if (window_ == nullptr) {
        width_ = surface_->w;
        height_ = surface_->h;
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (frame_ == nullptr || w != width_ || h != height_) {
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (frame_ == nullptr) Logger::Error(std::string("Renderer: no frame target: ") + SDL_GetError());
        width_ = w;
        height_ = h;
    }
    SDL_SetRenderTarget(renderer_, frame_);
}

void Renderer::BeginFrame(Color clear) {
    Texture::ReleaseDropped();
    SyncFrameTarget();
    clips_.clear();
    ApplyClip();
    SDL_SetRenderDrawColor(renderer_, clear.R8(), clear.G8(), clear.B8(), clear.A8());
    SDL_RenderClear(renderer_);
}

void Renderer::EndFrame() {
    if (window_ == nullptr) {
        SDL_RenderFlush(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);  // keeps the last frame readable until the next one
}

void Renderer::FillRect(Rect rect, Color color) {
    DrawQuad(nullptr, {rect.x, rect.y}, {rect.w, rect.h}, 0, {0, 0}, color);
}

void Renderer::DrawTexture(Texture& texture, Rect rect, Color tint, Rect uv) {
    DrawQuad(&texture, {rect.x, rect.y}, {rect.w, rect.h}, 0, {0, 0}, tint, uv);
}

void Renderer::DrawQuad(Texture* texture, Vec2 position, Vec2 size, float rotationDegrees, Vec2 pivot,
                        Color tint, Rect uv) {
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
    const float px = size.x < 0 ? 1 - pivot.x : pivot.x, py = size.y < 0 ? 1 - pivot.y : pivot.y;
    const SDL_FRect target{position.x - px * w, static_cast<float>(height_) - (position.y + (1 - py) * h), w,
                           h};
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(renderer_, tint.R8(), tint.G8(), tint.B8(), tint.A8());
        SDL_RenderFillRectF(renderer_, &target);
        return;
    }
    SDL_Texture* gpu = texture->Bind(renderer_);
    if (gpu == nullptr) return;
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    const SDL_Rect source{static_cast<int>(std::lround(uv.x * tw)),
                          static_cast<int>(std::lround((1 - uv.y - uv.h) * th)),
                          static_cast<int>(std::lround(uv.w * tw)), static_cast<int>(std::lround(uv.h * th))};
    if (source.w <= 0 || source.h <= 0) return;
    SDL_SetTextureColorMod(gpu, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(gpu, tint.A8());
    const SDL_FPoint center{px * w, (1 - py) * h};
    SDL_RenderCopyExF(renderer_, gpu, &source, &target, -rotationDegrees, &center, flip);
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
    SDL_Texture* gpu = nullptr;
    if (texture != nullptr) {
        gpu = texture->Bind(renderer_);
        if (gpu == nullptr) return;
        SDL_SetTextureColorMod(gpu, 255, 255, 255);  // the vertices carry the tint
        SDL_SetTextureAlphaMod(gpu, 255);
    }
    SDL_RenderGeometry(renderer_, gpu, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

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
        if (before == Vec2{}) before = after;
        if (after == Vec2{}) after = before;
        Vec2 miter = before + after;
        float length = miter.Length();
        Vec2 offset = after * half;
        if (length > 1e-6f) {
            miter = miter / length;
            float cosine = Dot(miter, after);
            float reach = cosine > 1.0f / kMiterLimit ? half / cosine : half * kMiterLimit;
            offset = miter * reach;
        }
        polyline_[i * 2] = {points[i] + offset, color, {}};
        polyline_[i * 2 + 1] = {points[i] - offset, color, {}};
    }
    polylineIndices_.clear();
    for (size_t s = 0; s < segments; ++s) {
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
        rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(rect);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.h));
    const SDL_Rect sdl{x0, height_ - y1, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &sdl);
}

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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height,
                                                              32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Logger::Error("Screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    const std::string temp = path + ".tmp";
    const bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (written) std::filesystem::rename(temp, target, error);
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
