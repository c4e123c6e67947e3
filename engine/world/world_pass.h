// Draws the world: every WorldDrawable active in the hierarchy, through a camera, lowest
// sortingOrder first (creation order among equals). The frame loop draws it before the canvases.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer;
class WorldDrawable;

class WorldPass {
public:
    void Draw(const Camera& camera, Renderer& renderer);
    // Draws through Camera::Main(); nothing without a camera.
    void Draw(Renderer& renderer);

    // The drawables of the last Draw, in the order they were drawn.
    const std::vector<WorldDrawable*>& LastDrawOrder() const { return order_; }

private:
    std::vector<WorldDrawable*> order_;  // reused every frame
};

}  // namespace engine
