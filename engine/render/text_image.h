// Text drawn into a Texture, re-rendered only when the text or its style changes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/text_layout.h"

namespace engine {

class Texture;

struct TextImage {
    std::shared_ptr<Texture> texture;  // null when there is nothing to draw
    Rect rect;                         // where the texture goes, in the layout's box coordinates
};

// Colours are baked in (runs and the style's colour); draw it with a white tint and the opacity.
TextImage RenderText(const TextLayoutResult& layout);
// The same picture, its size and place known at once but its pixels made only when a frame first
// draws it (on the main thread: the fonts are not shared between threads).
TextImage RenderTextWhenDrawn(const TextLayoutResult& layout);

class RenderedText {
public:
    const TextImage& Update(std::string_view markup, const TextStyle& style);
    const TextLayoutResult& Layout() const { return layout_; }

private:
    std::string markup_;
    TextStyle style_;
    bool rendered_ = false;
    TextLayoutResult layout_;
    TextImage image_;
};

}  // namespace engine
