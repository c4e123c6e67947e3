// The scene tree as JSON: each node {"name", "class", "visible", "active", "pos":[x,y],
// "size":[w,h], "text"?, "sprite"?, "color"?:[r,g,b,a], "fill"?, "interactable"?, "children"}
// with pos the centre and size the extent on screen, in reference-canvas units.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Node;

nlohmann::json DumpScene(const Node& root);
// The dump as JSON text (one line when `indent` is negative). Never throws: a text that is not
// UTF-8 is written with U+FFFD in place of its broken bytes.
std::string DumpSceneText(const Node& root, int indent = -1);

}  // namespace engine
