// A unit's game stars: three in a row, as many filled as its best score earned, none shown
// before its game has ended once. Its text is the count (drawn in no colour) for outside play.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UnitStars : public engine::Text {
public:
    explicit UnitStars(std::string nodeName = "unitStars") : Text(std::move(nodeName)) {}
    const char* ClassName() const override { return "UnitStars"; }

    void SetStars(std::optional<int> stars);
    int FilledStars() const { return filled; }

private:
    friend struct UnitStarsLayout;

    std::array<engine::Image*, 3> starImages{};
    std::shared_ptr<engine::Texture> starOnSprite, starOffSprite;
    int filled = 0;
};

struct UnitStarsLayout {
    static UnitStars* Build(engine::UINode* parent, float starSize, engine::Vec2 position);
};
