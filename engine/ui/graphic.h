// A UI node that draws: a colour (alpha is its opacity, which fade tweens change) and, by
// default, a raycast target.
#pragma once

#include "engine/ui/ui_node.h"

namespace engine {

constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Graphic : public UINode {
public:
    explicit Graphic(std::string nodeName = "Graphic") : UINode(std::move(nodeName)) { raycastTarget = true; }
    const char* ClassName() const override { return "Graphic"; }

    Color color = Color::White();

    float Opacity() const override { return color.a; }
    void SetOpacity(float opacity) override { color.a = opacity; }

protected:
    // What the widget's state lays over the colour (a pressed or disabled button).
    virtual Color StateTint() const { return Color::White(); }
    // The colour to draw with under the subtree opacity of the ancestors.
    Color DrawColor(float opacity) const {
        Color c = Multiply(color, StateTint());
        c.a *= opacity;
        return c;
    }
};

}  // namespace engine
