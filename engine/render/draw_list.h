// One frame's drawing as a list of commands, so that the next frame can be compared with the one
// on screen: an unchanged frame is not drawn at all, and a frame where little moved is redrawn
// only inside the rectangles it changed. Pixels are SDL's: origin at the top left, y down.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Texture;

struct DrawCommand {
    enum class Kind : uint8_t { Fill, Copy, Triangles };

    Kind kind = Kind::Fill;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool clipped = false;
    SDL_Rect clip{};  // in force while clipped
    Texture* texture = nullptr;
    uint64_t textureId = 0;  // frames are compared by it: another texture may reuse the address
    uint64_t revision = 0;   // the texture's pixels as they were recorded
    SDL_Color tint{};
    SDL_FRect target{};  // Fill, Copy
    SDL_Rect source{};   // Copy
    double angle = 0;    // Copy, clockwise degrees as SDL takes them
    SDL_FPoint center{};
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Triangles
    SDL_Rect bounds{};  // every pixel the command may touch, the clip applied
};

class DrawList {
public:
    // Rectangles redrawn one by one before the whole frame is cheaper.
    static constexpr int kMaxDamage = 8;

    void Clear();
    // Each returns false (and records nothing) when the command touches no pixel.
    bool Add(DrawCommand command);
    bool AddTriangles(DrawCommand command, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices);

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const SDL_Vertex* Vertices(const DrawCommand& command) const { return &vertices_[command.firstVertex]; }
    const int* Indices(const DrawCommand& command) const {
        return command.indexCount ? &indices_[command.firstIndex] : nullptr;
    }

    // What must be redrawn to turn `shown` into this list on a screen of `screen`: false when the
    // whole frame must (another number of commands, or most of the screen changed); else
    // `damage` holds up to kMaxDamage rectangles, none when the frames look the same. Positions
    // are compared to the pixel: a slow drift is redrawn each time it reaches the next pixel.
    // `newPictures` tells whether a texture drawn in both got new pixels (a video picture).
    bool Damage(const DrawList& shown, SDL_Rect screen, std::vector<SDL_Rect>& damage,
                bool& newPictures) const;

    // Takes each command's texture revision anew (after pictures got their pixels).
    void RefreshRevisions();

    void Swap(DrawList& other) noexcept;

private:
    bool Same(const DrawCommand& a, const DrawList& otherList, const DrawCommand& b) const;
    bool Finish(DrawCommand& command);

    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
