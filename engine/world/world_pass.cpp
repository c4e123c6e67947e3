#include "engine/world/world_pass.h"

#include <algorithm>

#include "engine/world/camera.h"
#include "engine/world/world_drawable.h"

namespace engine {

void WorldPass::Draw(const Camera& camera, Renderer& renderer) {
    order_.clear();
    for (WorldDrawable* drawable : WorldDrawable::All()) {
        if (drawable->ActiveInHierarchy()) order_.push_back(drawable);
    }
    // A stable insertion sort: std::stable_sort may allocate, and a scene's few dozen
    // drawables arrive mostly in order.
    for (size_t i = 1; i < order_.size(); ++i) {
        WorldDrawable* item = order_[i];
        size_t j = i;
        for (; j > 0 && order_[j - 1]->sortingOrder > item->sortingOrder; --j) order_[j] = order_[j - 1];
        order_[j] = item;
    }
    for (WorldDrawable* drawable : order_) drawable->Draw(renderer, camera);
}

void WorldPass::Draw(Renderer& renderer) {
    if (const Camera* camera = Camera::Main()) Draw(*camera, renderer);
}

}  // namespace engine
