// The scene tree as JSON: each node {"name", "class", "visible", "active", "pos":[x,y],
// "size":[w,h], "text"?, "sprite"?, "color"?:[r,g,b,a], "fill"?, "interactable"?, "children"}
// with pos the centre and size the extent on screen, in reference-canvas units.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

nlohmann::json DumpScene(const Node& root);

}  // namespace engine
