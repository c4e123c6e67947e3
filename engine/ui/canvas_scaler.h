// How many screen pixels one reference-canvas unit covers.
#pragma once

#include "engine/core/math.h"

namespace engine {

inline constexpr Vec2 kReferenceResolution{1920, 1080};

// Scale with the screen size: match 0 follows the width, 1 the height, values between blend the
// two logarithmically (so 0.5 treats a doubled width and a halved height alike).
struct CanvasScaler {
    Vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0;

    float ScaleFactor(Vec2 screenSize) const;
    // Keeps the whole reference canvas on a screen of `screenSize`: a screen wider than the
    // reference follows its height, any other its width.
    void FitWholeReference(Vec2 screenSize);
};

}  // namespace engine
