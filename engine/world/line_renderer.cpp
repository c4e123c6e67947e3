/*
 * Maps the points to screen pixels and draws them as one polyline, skipping lines with fewer than
 * two points or no opacity.
 */
#include "engine/world/line_renderer.h"

#include "engine/render/renderer.h"
#include "engine/world/camera.h"

namespace engine {

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (points_.size() < 2 || color.a <= 0) return;
    // World points need no transform, so the identity stands in.
    const Affine toWorld = useWorldSpace ? Affine{} : WorldMatrix();
    screenPoints_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i)
        screenPoints_[i] = camera.WorldToScreen(toWorld.Apply(points_[i]));
    renderer.DrawPolyline(screenPoints_, width * camera.PixelsPerUnit(), color, loop);
}

}  // namespace engine
