/*
 * Keeps one shared list of live drawables: the constructor appends the node and the destructor
 * takes it out again.
 */
#include "engine/world/world_drawable.h"

#include <algorithm>

namespace engine {

WorldDrawable::WorldDrawable(std::string nodeName) : Node(std::move(nodeName)) {
    Registry().push_back(this);
}

WorldDrawable::~WorldDrawable() {
    std::erase(Registry(), this);
}

std::vector<WorldDrawable*>& WorldDrawable::Registry() {
    static std::vector<WorldDrawable*> drawables;
    return drawables;
}

}  // namespace engine
