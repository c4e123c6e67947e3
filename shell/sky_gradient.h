// The blue sky behind the menus: a vertical gradient drawn in code (SDL_image's SVG rasteriser
// draws no gradients), made once and shared while anyone shows it.
#pragma once

#include <memory>

#include "engine/render/texture.h"

class SkyGradient {
public:
    SkyGradient() = delete;

    // A narrow column, deep blue at the top to almost white at the bottom; stretched over the
    // screen, the renderer's linear filtering keeps it smooth.
    static std::shared_ptr<engine::Texture> Texture();
};
