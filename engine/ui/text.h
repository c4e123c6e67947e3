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
    // With wordWrap: a text too tall for the rectangle is drawn smaller, down to minFontSize, so
    // that it fits (below that it overflows).
    bool shrinkToFit = false;
    float minFontSize = 20;

    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        horizontalAlign = horizontal;
        verticalAlign = vertical;
    }

    // The size the text needs on one line per '\n' (or wrapped to the rectangle's width), at
    // the font size it is drawn with.
    Vec2 PreferredSize() const;

    void Draw(Renderer& renderer, const DrawArgs& args) override;

private:
    // The layout style at `pixelsPerUnit` pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit) const;
    float FittedFontSize(float pixelsPerUnit) const;

    // What the last fit was worked out for, and its result: fitting measures the text several
    // times, so it is redone only when one of these changes.
    struct Fit {
        std::string text;
        float fontSize = 0, minFontSize = 0, lineSpacing = 0, characterSpacing = 0, pixelsPerUnit = 0;
        Vec2 box;
        float fitted = 0;
        bool operator==(const Fit& other) const {
            return text == other.text && fontSize == other.fontSize && minFontSize == other.minFontSize &&
                   lineSpacing == other.lineSpacing && characterSpacing == other.characterSpacing &&
                   pixelsPerUnit == other.pixelsPerUnit && box == other.box;
        }
    };
    mutable Fit fit_;
    RenderedText rendered_;
};

}  // namespace engine
