/*
 * Computes a small opaque RGBA picture of the sky and shares it among its users. Make fills it row
 * by row with colours that ColourAt blends from the stops, and Texture calls Make only when no
 * earlier result is still held.
 */
#include "shell/sky_gradient.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

constexpr int kWidth = 2;
constexpr int kHeight = 540;

struct Stop {
    float offset;  // 0 at the top, 1 at the bottom
    std::array<uint8_t, 3> rgb;
};

// Offsets must rise strictly from 0 to 1: ColourAt searches them in order and divides by the gap
// between neighbours.
constexpr std::array<Stop, 3> kStops{{
    {0.0f, {0x5C, 0xB8, 0xF0}},
    {0.65f, {0xA8, 0xDD, 0xF8}},
    {1.0f, {0xE4, 0xF6, 0xFF}},
}};

// Finds the two stops around t and blends linearly. For t = 0.325, f is 0.5 between the first two,
// so red is halfway from 92 to 168, which is 130.
std::array<uint8_t, 3> ColourAt(float t) {
    size_t upper = 1;
    while (upper + 1 < kStops.size() && t > kStops[upper].offset) ++upper;
    const Stop& a = kStops[upper - 1];
    const Stop& b = kStops[upper];
    const float f = (t - a.offset) / (b.offset - a.offset);
    std::array<uint8_t, 3> rgb{};
    for (size_t c = 0; c < rgb.size(); ++c) {
        rgb[c] = static_cast<uint8_t>(std::lround(a.rgb[c] + (b.rgb[c] - a.rgb[c]) * f));
    }
    return rgb;
}

std::shared_ptr<engine::Texture> Make() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int row = 0; row < kHeight; ++row) {
        // Dividing by kHeight - 1 makes the last row exactly 1, the bottom stop's colour.
        const auto rgb = ColourAt(static_cast<float>(row) / (kHeight - 1));
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* pixel = &pixels[(static_cast<size_t>(row) * kWidth + x) * 4];
            pixel[0] = rgb[0];
            pixel[1] = rgb[1];
            pixel[2] = rgb[2];
            pixel[3] = 0xFF;
        }
    }
    return engine::Texture::FromPixels(kWidth, kHeight, pixels.data(), "sky");
}

}  // namespace

std::shared_ptr<engine::Texture> SkyGradient::Texture() {
    static std::mutex lock;
    // Held weakly, so the texture is freed with its last user and the next call draws it again.
    static std::weak_ptr<engine::Texture> shared;
    // Covers both the check and the creation, so two threads cannot each make one.
    std::lock_guard guard(lock);
    auto texture = shared.lock();
    if (!texture) {
        texture = Make();
        shared = texture;
    }
    return texture;
}
