/*
 * Sizes the quad in steps: texture pixels over pixelsPerUnit give world units, which the node's
 * scale and then the camera turn into screen pixels.
 */
#include "engine/world/sprite_renderer.h"

#include "engine/render/renderer.h"
#include "engine/world/camera.h"

namespace engine {

Vec2 SpriteRenderer::SpriteSize() const {
    if (!sprite || pixelsPerUnit <= 0) return {};
    return Vec2{static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())} / pixelsPerUnit;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || color.a <= 0) return;
    // A 20 px sprite at 100 per unit, scaled by 10, is 2 units.
    Vec2 size = SpriteSize().Scaled(LossyScale()) * camera.PixelsPerUnit();
    // A negative size mirrors the picture.
    if (flipX) size.x = -size.x;
    if (flipY) size.y = -size.y;
    renderer.DrawQuad(sprite.get(), camera.WorldToScreen(WorldPosition()), size, WorldRotation(),
                      {0.5f, 0.5f}, color);
}

}  // namespace engine
