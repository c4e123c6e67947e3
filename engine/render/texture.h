// RGBA pictures: built on any thread (CPU side), uploaded lazily by the renderer on the main thread.
// Under a window's renderer a picture lives in its GPU texture alone once uploaded: the decoded
// copy is let go (offscreen renderers keep it, as their textures are surfaces of the same memory).
// A video picture is kept as YUV 4:2:0 planes instead and the renderer converts it as it draws.
// A picture that can be drawn at any size (a drawing) may be deferred: nothing is decoded until a
// frame draws it, and then only at the size it is drawn at, never above its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/memory_account.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    // All factories are safe on any thread; they return nullptr (and log why) on bad input.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, std::string name);
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // Decodes PNG, SVG or any other format SDL_image reads.
    static std::shared_ptr<Texture> LoadImage(std::span<const uint8_t> bytes, std::string name);
    static std::shared_ptr<Texture> LoadImageFile(const std::string& path, std::string name);
    // Makes a picture of `width` x `height` whose pixels `decode` makes when first needed, at the
    // size it is asked for (any thread; null, logged, on failure).
    // `decode` runs on any thread unless it must run on the main one.
    using Decoder = std::function<SDL_Surface*(int width, int height)>;
    enum class DecodeOn { AnyThread, MainThread };
    static std::shared_ptr<Texture> Deferred(int width, int height, std::string name, Decoder decode,
                                             DecodeOn on = DecodeOn::AnyThread);

    Texture(int width, int height, std::string name);
    // A video picture: Y, then U and V at half size (rounded up), each row packed.
    static std::shared_ptr<Texture> CreateYuv420(int width, int height, std::string name);
    static size_t Yuv420Bytes(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name_; }
    // Unique for the life of the process and never reused. A picture made after another was
    // freed may get its address, so whatever remembers pictures keeps this, not the pointer.
    uint64_t Id() const { return id_; }
    // The picture's own size: what native size, slice borders and source rectangles are given in.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The size of the pixels held (or last held): smaller than the picture's own when it is drawn
    // smaller.
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }

    // Deferred pictures: the largest size in screen pixels any drawing of it wants; the next frame
    // that draws it decodes it anew when it holds less. Main thread.
    void WantDrawnSize(float width, float height);
    bool IsDeferred() const { return static_cast<bool>(decode_); }
    bool DecodesOnAnyThread() const { return decodeOn_ == DecodeOn::AnyThread; }
    // Whether a deferred picture holds fewer pixels than wanted (or none yet).
    bool NeedsDecode() const;
    // Decodes a deferred picture at the wanted size; on any thread, while nothing else uses it.
    void Decode();
    bool IsYuv420() const { return yuv420_; }
    // RGBA bytes, rows top first, 4 * Width() bytes per row (the planes, for a YUV picture); empty
    // once let go after upload.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Changes whenever the pixels do; unique among all textures of the process.
    uint64_t Revision() const { return revision_; }
    // Main thread, YUV pictures: takes `planes` (Yuv420Bytes long) as the picture and hands the
    // previous one back in it, without copying.
    void SwapYuv420(std::vector<uint8_t>& planes);

    // Which kind of picture the memory account counts it as (its bytes live once, here or on
    // the GPU); a plain picture unless told.
    void AccountAs(MemoryKind kind) { account_.Set(kind, account_.Bytes()); }

    // Main thread: replaces every pixel (same size); `pitch` is the source's bytes per row.
    void UpdatePixels(const uint8_t* rgba, int pitch);

    // Main thread, for the renderer: the GPU copy, uploaded or refreshed when needed.
    SDL_Texture* Bind(SDL_Renderer* renderer);

private:
    friend class Renderer;
    // The renderer's life bounds every GPU texture: textures of an ended renderer are gone
    // with it, and textures dropped on another thread are freed on the render thread.
    static void AttachRenderer(bool keepPixels);
    static void ReleaseDropped();
    static void DetachRenderer();

    void ReleaseGpu();

    uint64_t id_;
    int width_;
    int height_;
    int pixelWidth_;
    int pixelHeight_;
    int wantedWidth_ = 0;  // deferred pictures: 0 until something draws them
    int wantedHeight_ = 0;
    std::string name_;
    Decoder decode_;
    DecodeOn decodeOn_ = DecodeOn::AnyThread;
    bool decoded_ = false;
    std::vector<uint8_t> pixels_;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuGeneration_ = 0;
    uint64_t revision_;
    bool gpuStale_ = true;
    bool yuv420_ = false;
    AccountedBytes account_;
};

}  // namespace engine
