/*
 * Keeps a picture's pixels in memory and the SDL texture made from them. Factories fill the pixels
 * at once or store a decoder, and Bind, on the render thread, decodes if needed, creates the SDL
 * texture and uploads what is marked stale. Each attached renderer gets a new generation number,
 * which shows whether an SDL texture still belongs to the current renderer. The last reference may
 * go on another thread, so ReleaseGpu queues such SDL textures until the render thread calls
 * ReleaseDropped. DetachRenderer must run while the renderer still exists.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/logger.h"

namespace engine {
namespace {

// Shared between the render thread and threads that drop the last reference to a texture.
struct GpuState {
    // ReleaseGpu holds this while it compares generations and queues, so a renderer cannot be
    // attached or detached between the two steps.
    std::mutex mutex;
    uint64_t generation = 0;  // 0 while no renderer lives
    // Only counts up, so a new renderer never gets the number of an earlier one and old SDL
    // textures stay recognisable.
    uint64_t nextGeneration = 1;
    std::thread::id renderThread;
    std::vector<SDL_Texture*> dropped;
    bool keepPixels = true;  // render thread only
};

std::atomic<uint64_t> nextId{1};
// One counter for all textures: a new revision differs from every earlier one, including those of
// other textures.
std::atomic<uint64_t> nextRevision{1};

// A deferred picture's held size steps in sixteenths of its own: about the drawn size, and a
// picture whose drawn size grows little by little is decoded a bounded number of times.
constexpr float kSizeSteps = 16;

// The small subtraction absorbs float error: 50.004 gives 50, while 50.5 gives 51. `own` must be
// at least 1 for the clamp to be valid.
int WantedSide(float drawn, int own) {
    return std::clamp(static_cast<int>(std::ceil(drawn - 0.01f)), 1, own);
}

GpuState& Gpu() {
    static GpuState state;
    return state;
}

}  // namespace

// The account reads pixels_.size(), so pixels_ must be declared before account_ in the class. The
// sides are widened before multiplying, which keeps the product out of int range limits.
Texture::Texture(int width, int height, std::string name)
    : id_(nextId.fetch_add(1, std::memory_order_relaxed)),
      width_(width),
      height_(height),
      pixelWidth_(width),
      pixelHeight_(height),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0),
      revision_(nextRevision.fetch_add(1, std::memory_order_relaxed)),
      account_(MemoryKind::Pictures, static_cast<int64_t>(pixels_.size())) {}

std::shared_ptr<Texture> Texture::CreateYuv420(int width, int height, std::string name) {
    auto texture = std::make_shared<Texture>(width, height, std::move(name));
    texture->yuv420_ = true;
    texture->pixels_.assign(Yuv420Bytes(width, height), 0);
    texture->account_.Set(MemoryKind::VideoPictures, static_cast<int64_t>(texture->pixels_.size()));
    return texture;
}

// One full plane and two of half size, with odd sides rounded up: 5 by 3 takes 15 + 2 * 3 * 2 = 27
// bytes.
size_t Texture::Yuv420Bytes(int width, int height) {
    const auto w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    return w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2);
}

// Exchanges buffers instead of copying, so the caller gets the previous planes back. The size must
// match exactly because Bind finds the planes from width and height alone.
void Texture::SwapYuv420(std::vector<uint8_t>& planes) {
    if (!yuv420_ || planes.size() != pixels_.size()) {
        Logger::Error("Texture::SwapYuv420: " + name_ + " takes " + std::to_string(pixels_.size()) +
                      " bytes");
        return;
    }
    pixels_.swap(planes);
    revision_ = nextRevision.fetch_add(1, std::memory_order_relaxed);
    gpuStale_ = true;
}

Texture::~Texture() {
    ReleaseGpu();
}

// Expects tightly packed rows: width * height * 4 bytes are read.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        Logger::Error("Texture::FromPixels: bad size or no pixels for " + name);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, std::move(name));
    std::memcpy(texture->pixels_.data(), rgba, texture->pixels_.size());
    return texture;
}

// The caller keeps ownership of the surface; only the converted copy is freed here.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        Logger::Error("Texture::FromSurface: no picture for " + name);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        Logger::Error("Texture::FromSurface: cannot convert " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(name));
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may include padding, which pixels_ does not
    // have.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(texture->pixels_.data() + rowBytes * y,
                    static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadImage(std::span<const uint8_t> bytes, std::string name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, also on failure. The stream reads the caller's bytes
    // in place, so they must last until decoding ends.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (surface == nullptr) {
        Logger::Error("Texture::LoadImage: cannot decode " + name + ": " + IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(surface, std::move(name));
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadImageFile(const std::string& path, std::string name) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        Logger::Error("Texture::LoadImageFile: cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(surface, std::move(name));
    SDL_FreeSurface(surface);
    return texture;
}

// The decoder is called later with a width and height and returns a surface that Decode frees, or
// null on failure.
std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::string name, Decoder decode,
                                           DecodeOn on) {
    if (width <= 0 || height <= 0 || !decode) {
        Logger::Error("Texture::Deferred: bad size or no decoder for " + name);
        return nullptr;
    }
    // Built at zero size so that no pixels are allocated; the real size is set next and can be
    // read before anything is decoded.
    auto texture = std::make_shared<Texture>(0, 0, std::move(name));
    texture->width_ = texture->pixelWidth_ = width;
    texture->height_ = texture->pixelHeight_ = height;
    texture->decode_ = std::move(decode);
    texture->decodeOn_ = on;
    return texture;
}

void Texture::WantDrawnSize(float width, float height) {
    if (!decode_ || width <= 0 || height <= 0) return;
    // One scale for both sides keeps the picture's shape; rounded up to the next step.
    const float scale = std::max(width / static_cast<float>(width_), height / static_cast<float>(height_));
    // A 1000 by 500 picture drawn at 300 by 100 has scale 0.3, or 4.8 steps, which becomes 5/16
    // and asks for 313 by 157. The cap at 1 prevents decoding above the picture's own size, and
    // the maxima below let the wish only grow.
    const float stepped = std::min(1.0f, std::ceil(scale * kSizeSteps - 0.01f) / kSizeSteps);
    wantedWidth_ = std::max(wantedWidth_, WantedSide(stepped * static_cast<float>(width_), width_));
    wantedHeight_ = std::max(wantedHeight_, WantedSide(stepped * static_cast<float>(height_), height_));
}

bool Texture::NeedsDecode() const {
    if (!decode_) return false;
    if (!decoded_) return true;
    // Until a decode succeeds the pixel size equals the picture's own, which the wanted size
    // cannot exceed, so this comparison does not ask again after a failed first decode.
    return wantedWidth_ > pixelWidth_ || wantedHeight_ > pixelHeight_;
}

void Texture::Decode() {
    if (!NeedsDecode()) return;
    // Drawn by nothing that said its size: the picture's own.
    const int w = wantedWidth_ > 0 ? wantedWidth_ : width_, h = wantedHeight_ > 0 ? wantedHeight_ : height_;
    decoded_ = true;  // a failure is logged once, not at every frame
    SDL_Surface* surface = decode_(w, h);
    std::shared_ptr<Texture> decoded = surface ? FromSurface(surface, name_) : nullptr;
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (!decoded) return;
    pixels_.swap(decoded->pixels_);
    account_.Set(account_.Kind(), static_cast<int64_t>(pixels_.size()));
    pixelWidth_ = decoded->width_;
    pixelHeight_ = decoded->height_;
    // The decoder may return more than was asked for; raising the wish to the size held keeps a
    // later decode from asking for less.
    wantedWidth_ = std::max(wantedWidth_, pixelWidth_);
    wantedHeight_ = std::max(wantedHeight_, pixelHeight_);
    revision_ = nextRevision.fetch_add(1, std::memory_order_relaxed);
    gpuStale_ = true;
    // An SDL texture cannot change its size, so Bind has to create another one.
    ReleaseGpu();  // of the old size
}

void Texture::UpdatePixels(const uint8_t* rgba, int pitch) {
    if (yuv420_) {
        Logger::Error("Texture::UpdatePixels: " + name_ + " holds YUV planes, not RGBA");
        return;
    }
    revision_ = nextRevision.fetch_add(1, std::memory_order_relaxed);
    // Empty pixels with a live SDL texture mean that Bind let the memory copy go after uploading.
    // Writing straight to the SDL texture avoids building that copy again.
    if (pixels_.empty() && gpu_ != nullptr && gpuGeneration_ == Gpu().generation) {
        SDL_UpdateTexture(gpu_, nullptr, rgba, pitch);  // the GPU copy is the only one
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    pixels_.resize(rowBytes * static_cast<size_t>(height_));
    // Equal pitch means no padding, so one copy does; otherwise the padding of each row is
    // dropped.
    if (pitch == static_cast<int>(rowBytes)) {
        std::memcpy(pixels_.data(), rgba, pixels_.size());
    } else {
        for (int y = 0; y < height_; ++y)
            std::memcpy(pixels_.data() + rowBytes * y, rgba + pitch * y, rowBytes);
    }
    gpuStale_ = true;
}

// Returns null when there is nothing to draw: no pixels are held, or SDL cannot create the
// texture.
SDL_Texture* Texture::Bind(SDL_Renderer* renderer) {
    const uint64_t generation = Gpu().generation;  // written only on the render thread
    if (gpu_ != nullptr && gpuGeneration_ != generation) {
        gpu_ = nullptr;                                    // freed with the renderer that made it
        if (decode_ && pixels_.empty()) decoded_ = false;  // a drawing is made again for this one
    }
    // Has to follow the generation check, which may clear decoded_, and precede creation, since
    // decoding sets the pixel size and may release gpu_.
    Decode();  // when still needed: the renderer decodes a frame's new pictures ahead
    if (gpu_ == nullptr) {
        if (pixels_.empty()) return nullptr;  // let go after an upload to a renderer now gone
        // Pictures are static: a streaming texture would keep a second copy inside SDL. Video
        // planes change every picture and stay streaming.
        gpu_ = SDL_CreateTexture(renderer, yuv420_ ? SDL_PIXELFORMAT_IYUV : SDL_PIXELFORMAT_RGBA32,
                                 yuv420_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                 pixelWidth_, pixelHeight_);
        if (gpu_ == nullptr) {
            Logger::Error("Texture: cannot create GPU texture for " + name_ + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuGeneration_ = generation;
        // A new SDL texture holds no picture yet, so the upload below must run even if the pixels
        // did not change.
        gpuStale_ = true;
    }
    if (gpuStale_ && yuv420_) {
        // The planes lie back to back as Y, U, V: for 5 by 3, U starts at byte 15 and V at 21,
        // each with rows of 3 bytes.
        const int chromaPitch = (width_ + 1) / 2;
        const uint8_t* y = pixels_.data();
        const uint8_t* u = y + static_cast<size_t>(width_) * static_cast<size_t>(height_);
        const uint8_t* v = u + static_cast<size_t>(chromaPitch) * static_cast<size_t>((height_ + 1) / 2);
        SDL_UpdateYUVTexture(gpu_, nullptr, y, width_, u, chromaPitch, v, chromaPitch);
        gpuStale_ = false;
    } else if (gpuStale_) {
        SDL_UpdateTexture(gpu_, nullptr, pixels_.data(), pixelWidth_ * 4);
        gpuStale_ = false;
        // Swapping with an empty vector gives the memory back, which clear() would not do. From
        // here on, empty pixels mean that the SDL texture has the only copy.
        if (!Gpu().keepPixels) std::vector<uint8_t>().swap(pixels_);
    }
    return gpu_;
}

// An SDL texture of the current renderer is destroyed on the render thread and queued from any
// other. One of another generation is only forgotten, because it went with its renderer and
// destroying it would free it twice.
void Texture::ReleaseGpu() {
    if (gpu_ == nullptr) return;
    GpuState& gpu = Gpu();
    std::lock_guard lock(gpu.mutex);
    if (gpuGeneration_ == gpu.generation) {
        if (std::this_thread::get_id() == gpu.renderThread) {
            SDL_DestroyTexture(gpu_);
        } else {
            gpu.dropped.push_back(gpu_);
        }
    }
    gpu_ = nullptr;
}

// Must be called on the render thread, as the caller's thread id is recorded.
void Texture::AttachRenderer(bool keepPixels) {
    GpuState& gpu = Gpu();
    std::lock_guard lock(gpu.mutex);
    gpu.keepPixels = keepPixels;
    gpu.generation = gpu.nextGeneration++;
    gpu.renderThread = std::this_thread::get_id();
    // Leftovers belong to an earlier renderer, so they are forgotten, not destroyed.
    gpu.dropped.clear();
}

// For the render thread, since it destroys SDL textures; without regular calls the queue keeps
// growing.
void Texture::ReleaseDropped() {
    GpuState& gpu = Gpu();
    std::lock_guard lock(gpu.mutex);
    for (SDL_Texture* texture : gpu.dropped) SDL_DestroyTexture(texture);
    gpu.dropped.clear();
}

void Texture::DetachRenderer() {
    // Called before taking the lock, because it locks the same mutex, which is not recursive.
    ReleaseDropped();
    GpuState& gpu = Gpu();
    std::lock_guard lock(gpu.mutex);
    // SDL textures still held no longer match after this, so dropping them leaves the freeing to
    // the renderer's own destruction.
    gpu.generation = 0;
    gpu.keepPixels = true;
}

}  // namespace engine
