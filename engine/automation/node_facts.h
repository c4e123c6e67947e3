// What the automation reads off a node: where it is on screen, its text, whether it can be
// tapped. Shared by the dump and the expectations so both say the same.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Node;

// Screen pixels per reference-canvas unit (of the first active canvas).
float ReferenceScale();

// The node's place on screen in pixels: a UI node's rectangle, else a point at its position
// (through the main camera for world objects); a picture that keeps its shape, the part it covers.
Rect ScreenRect(const Node& node);

// The text of a label or a text field.
std::optional<std::string> TextOf(const Node& node);

// A label's (or a text field's) laid-out lines as shown, and whether they fit: false when they are larger
// than the label's rectangle or an ancestor that clips its children cuts through the rectangle.
struct TextLayoutFacts {
    std::vector<std::string> lines;
    bool fits = true;
};
std::optional<TextLayoutFacts> TextLayoutOf(const Node& node);

// A button's interactable state, or that of the one button the node's class drives.
std::optional<bool> InteractableOf(const Node& node);

}  // namespace engine
