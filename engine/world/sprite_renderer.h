// A picture in the world, centred on its node; its size is the picture's pixels divided by
// pixelsPerUnit, times the node's world scale.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/world/world_drawable.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
public:
    explicit SpriteRenderer(std::string nodeName = "SpriteRenderer") : WorldDrawable(std::move(nodeName)) {}
    const char* ClassName() const override { return "SpriteRenderer"; }

    std::shared_ptr<Texture> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = 100;

    float Opacity() const override { return color.a; }
    void SetOpacity(float opacity) override { color.a = opacity; }

    // The picture's size in world units (without the node's scale).
    Vec2 SpriteSize() const;

    void Draw(Renderer& renderer, const Camera& camera) override;
};

}  // namespace engine
