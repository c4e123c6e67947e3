// A node drawn by the world pass through the main camera, in sortingOrder (then creation order).
#pragma once

#include <vector>

#include "engine/core/node.h"

namespace engine {

class Camera;
class Renderer;

class WorldDrawable : public Node {
public:
    explicit WorldDrawable(std::string nodeName = "WorldDrawable");
    ~WorldDrawable() override;
    const char* ClassName() const override { return "WorldDrawable"; }

    int sortingOrder = 0;

    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

    // Every drawable that exists, in creation order.
    static const std::vector<WorldDrawable*>& All() { return Registry(); }

private:
    static std::vector<WorldDrawable*>& Registry();
};

}  // namespace engine
