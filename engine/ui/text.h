// A text label: the text (with `<color #RRGGBB>` runs), font size, character spacing, line
// spacing, alignment in the rectangle, wrapping. Drawn from a texture that is re-rendered only
// when the text, its style or the canvas scale changes.
#pragma once

#include <string>

#include "engine/render/text_image.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    explicit Text(std::string nodeName = "Text") : Graphic(std::move(nodeName)) {}
    const char* ClassName() const override { return "Text"; }

    std::string text;
    float fontSize = 40;         // canvas units
    float characterSpacing = 0;  // canvas units added after every character but a line's last
    float lineSpacing = 0;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wordWrap = false;

    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        horizontalAlign = horizontal;
        verticalAlign = vertical;
    }

    // The size the text needs on one line per '\n' (or wrapped to the rectangle's width).
    Vec2 PreferredSize() const;

    void Draw(Renderer& renderer, const DrawArgs& args) override;

private:
    // The layout style at `pixelsPerUnit` pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit) const;

    RenderedText rendered_;
};

}  // namespace engine
