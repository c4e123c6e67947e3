#include "menus/unit_list_menu_layout.h"

#include <fmt/format.h>

#include "menus/menu_style.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

UnitListMenu* UnitListMenuLayout::Build(engine::UINode* parent, int layoutIndex, engine::Vec2 position) {
    auto* tile = parent->AddChild<UnitListMenu>(fmt::format("UnitListMenu{}", layoutIndex));
    tile->SetSizeDelta(TILE_SIZE);
    tile->SetAnchoredPosition(position);
    auto* shadow = tile->AddChild<engine::Image>("shadow");
    shadow->sprite = UiArt::Load("shadow");
    shadow->type = engine::ImageType::Sliced;
    shadow->borders = {80, 80, 80, 80};
    shadow->raycastTarget = false;
    shadow->SetSizeDelta({TILE_SIZE.x + 48, TILE_SIZE.y + 48});
    shadow->SetAnchoredPosition({0, -12});
    tile->bgImage = MenuStyle::AddRounded(tile, "bgImage", engine::Color::White(), TILE_SIZE, {0, 0});
    engine::Text* caption =
        ShellStyle::AddLabel(tile, "caption", 44, engine::Color::White(), {TILE_SIZE.x, 60}, {0, 92});
    caption->text = "Unit";
    tile->unitNameText =
        ShellStyle::AddLabel(tile, "unitNameText", 150, engine::Color::White(), {TILE_SIZE.x, 180}, {0, -24});
    // Along the tile's bottom edge, under the unit's number.
    tile->unitStars = UnitStarsLayout::Build(tile, STAR_SIZE, {0, STARS_Y});
    return tile;
}
