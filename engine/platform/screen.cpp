/*
 * Keeps one display size for the whole program, shared through static members.
 */
#include "engine/platform/screen.h"

namespace engine {

int Screen::Width() {
    return width_;
}
int Screen::Height() {
    return height_;
}

void Screen::SetResolution(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace engine
