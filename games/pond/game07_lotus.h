// One lotus leaf of the sentence pond: where it floats, which pond line it is on, which leaves a
// path may hop to from it, and the word it carries for the current sentence.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace engine {
class Camera;
}

class Game07Lotus : public engine::UINode {
public:
    const char* ClassName() const override { return "Game07Lotus"; }

    static constexpr float MIN_WIDTH = 274;

    // Back to the layout's place and look, without a word; active and not on a path.
    void Initialize();
    void SetWordText(std::string_view word);
    std::string_view Word() const { return wordText->text; }
    // True turns the leaf into open water (no picture).
    void SetEmpaty(bool empty);
    bool IsEmpty() const { return !lotusImage->ActiveSelf(); }
    void SetImageSprite(std::shared_ptr<engine::Texture> picture);
    void SetImageColor(engine::Color color) { lotusImage->color = color; }
    engine::Color ImageColor() const { return lotusImage->color; }
    // The leaf's centre in the world of the camera that shows the canvas.
    engine::Vec2 GetPosition(const engine::Camera& camera) const;
    // The picture a finger touches: what the pond's hit test finds for this leaf.
    const engine::UINode* HitTarget() const { return lotusImage; }

    bool isPath = false;
    int lineIndex = 0;
    std::vector<Game07Lotus*> nearLotuses;
    bool useStartLotus = false;
    bool useDisableLotus = false;

private:
    friend struct Game07FixedPondLayout;
    void SetWidth();

    engine::Image* lotusImage = nullptr;
    engine::Text* wordText = nullptr;
    engine::Vec2 initPosition;
    float initImageHeight = 0;
    // The widest the leaf may grow before it reaches a neighbour (the layout's room); a longer
    // word shrinks on it instead.
    float maxWidth = 0;
};
