/*
 * Turns a screen size into pixels per canvas unit, and picks the match value that keeps the whole
 * reference in view.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
    float byWidth = screenSize.x / referenceResolution.x;
    float byHeight = screenSize.y / referenceResolution.y;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // The two ends are exact ratios, not round trips through log/exp.
    if (match == 0.0f) return byWidth;
    if (match == 1.0f) return byHeight;
    // log2 needs positive ratios, so a blended match on an empty screen gives 0.
    if (byWidth <= 0 || byHeight <= 0) return 0;
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
}

void CanvasScaler::FitWholeReference(Vec2 screenSize) {
    // Compares aspect ratios by cross-multiplying; equal ones follow the width.
    const bool wider = screenSize.x * referenceResolution.y > screenSize.y * referenceResolution.x;
    matchWidthOrHeight = wider ? 1.0f : 0.0f;
}

}  // namespace engine
