// A picture (or a plain colour without one) over the node's rectangle: simple, 9-sliced (the
// corners keep their size, for rounded panels) or filled to a fraction.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;  // picture pixels (= canvas units)

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Image : public Graphic {
public:
    explicit Image(std::string nodeName = "Image") : Graphic(std::move(nodeName)) {}
    const char* ClassName() const override { return "Image"; }

    std::shared_ptr<Texture> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1, used when type is Filled
    SliceBorders borders;  // used when type is Sliced
    // A simple picture keeps its shape: drawn as large as the rectangle holds, centred, the rest
    // left to what is below (bars).
    bool preserveAspect = false;

    // Sizes the rectangle to the picture's pixels.
    void SetNativeSize();

    // The part of the rectangle the picture covers, in the node's own space.
    Rect ShownRect() const;

    void Draw(Renderer& renderer, const DrawArgs& args) override;

protected:
    // The picture shown now (a pressed button may show another).
    virtual Texture* ShownSprite() const { return sprite.get(); }

private:
    // Tells a picture drawn at less than its own size how many pixels it needs (tweens aside).
    void WantHeldSize(Texture& texture, float pixelsPerUnit) const;
    void DrawSliced(Renderer& renderer, const Affine& world, Texture& texture, Color tint);
    void DrawFilled(Renderer& renderer, const Affine& world, Texture* texture, Color tint);
    void DrawRadial(Renderer& renderer, const Affine& world, Texture* texture, Color tint, float amount);
};

}  // namespace engine
