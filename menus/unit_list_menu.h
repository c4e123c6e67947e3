// One numbered unit tile, tinted with the book's colour, with its theme's picture over "Unit N".
#pragma once

#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "menus/unit_stars.h"

class UnitListMenu : public engine::UINode, public engine::PointerClickHandler {
public:
    explicit UnitListMenu(std::string nodeName = "UnitListMenu") : UINode(std::move(nodeName)) {}
    const char* ClassName() const override { return "UnitListMenu"; }

    // Passes the tile itself, so one handler can serve the whole strip and read GetUnitIndex.
    engine::Callback<UnitListMenu*> ON_SELECT_UNIT;

    void Initialize(int index) { unitIndex = index; }
    int GetUnitIndex() const { return unitIndex; }
    void SetName(const std::string& name);
    void SetBgImageColor(engine::Color color);
    // The theme's picture (an emoji); empty shows none.
    void SetThemeImage(const std::string& picture);
    // The unit's game stars, filled `stars` of three; none before its game has ended once.
    void SetStars(std::optional<int> stars);
    void OnPointerClick(const engine::PointerEvent&) override { ON_SELECT_UNIT(this); }

    engine::Color BgImageColor() const { return bgImage ? bgImage->color : engine::Color::White(); }
    std::string UnitName() const { return unitNameText ? unitNameText->text : std::string(); }
    std::string ThemeImage() const { return themeImage ? themeImage->text : std::string(); }

private:
    friend struct UnitListMenuLayout;

    engine::Image* bgImage = nullptr;
    engine::Text* unitNameText = nullptr;
    engine::Text* themeImage = nullptr;
    UnitStars* unitStars = nullptr;
    // Stays -1 until Initialize.
    int unitIndex = -1;
};
