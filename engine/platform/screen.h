// The display as the platform reports it (not the drawing surface). `--size` overrides it.
#pragma once

namespace engine {

class Screen {
public:
    // The current display resolution in pixels; read afresh on every call.
    static int Width();
    static int Height();
    // Set by the platform at start-up (from the display or from --size); tests set it directly.
    static void SetResolution(int width, int height);

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
};

}  // namespace engine
