/*
 * Maps the points into screen pixels, scales the width to match, and leaves painting the joined
 * line to the mask.
 */
#include "engine/ui/ui_line.h"

#include "engine/render/renderer.h"

namespace engine {

void UILine::Draw(Renderer& renderer, const DrawArgs& args) {
    const Color tint = DrawColor(args.opacity);
    if (points_.size() < 2 || tint.a <= 0) return;
    screenPoints_.clear();
    for (Vec2 p : points_) screenPoints_.push_back(args.world.Apply(p));
    mask_.Draw(renderer, screenPoints_, width * args.pixelsPerUnit, tint);
}

}  // namespace engine
