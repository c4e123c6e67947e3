// A text label: the text (with `<color #RRGGBB>` runs), font size, character spacing, line
// spacing, alignment in the rectangle, wrapping. Drawn from a texture that is re-rendered only
// when the text, its style or the canvas scale changes.
#pragma once

#include <string>
#include <vector>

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
    bool wordWrap = false;  // break lines at spaces (never inside a word) to fit the width
    // fontSize is the largest size: a text too wide (or, wrapped, too tall) for the rectangle is
    // drawn smaller, down to minFontSize, so that it fits (below that it overflows). A rectangle
    // side of 0 bounds nothing.
    bool shrinkToFit = true;
    float minFontSize = 20;

    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        horizontalAlign = horizontal;
        verticalAlign = vertical;
    }

    // How the text is laid out at `pixelsPerUnit` pixels per canvas unit, as it is drawn.
    struct Fit {
        float fontSize = 0;              // canvas units, after shrinking
        std::vector<std::string> lines;  // the plain text of each line as shown
        bool fits = true;                // false when the lines are larger than the rectangle
    };
    const Fit& FitAt(float pixelsPerUnit) const;

    // The size the text needs on one line per '\n' (or wrapped to the rectangle's width), at
    // the font size it is drawn with.
    Vec2 PreferredSize() const;

    void Draw(Renderer& renderer, const DrawArgs& args) override;

private:
    // The layout style at `pixelsPerUnit` pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit) const;

    // What the last fit was worked out for, and its result: fitting measures the text several
    // times, so it is redone only when the text or one of these changes. The text is compared in
    // place (a label is drawn every frame: asking must not copy it).
    struct FitKey {
        float fontSize = 0, minFontSize = 0, lineSpacing = 0, characterSpacing = 0, pixelsPerUnit = 0;
        Vec2 box;
        bool wordWrap = false, shrinkToFit = false;
        bool operator==(const FitKey&) const = default;
    };
    mutable std::string fitText_;
    mutable FitKey fitKey_;
    mutable Fit fit_;
    mutable bool fitted_ = false;
    RenderedText rendered_;
};

}  // namespace engine
