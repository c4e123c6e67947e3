/*
 * Builds one unit tile from back to front, shadow, tinted card, picture, caption and number, then
 * stars, and stores the parts that UnitListMenu changes later.
 */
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
    // The shadow is a child of the tile, so a hit on it would count as a tap on the tile even
    // outside its card.
    shadow->raycastTarget = false;
    shadow->SetSizeDelta({TILE_SIZE.x + 48, TILE_SIZE.y + 48});
    shadow->SetAnchoredPosition({0, -12});
    // White until SetBgImageColor gives it the book's colour.
    tile->bgImage = MenuStyle::AddRounded(tile, "bgImage", engine::Color::White(), TILE_SIZE, {0, 0});
    // The picture on top, "Unit N" on one line under it; the tile's bottom edge stays free.
    tile->themeImage = ShellStyle::AddEmoji(tile, "themeImage", "", THEME_IMAGE_SIZE, {0, 58});
    // Stays off until SetThemeImage brings a picture.
    tile->themeImage->SetActive(false);
    engine::Text* caption =
        ShellStyle::AddLabel(tile, "caption", 48, engine::Color::White(), {150, 70}, {-83, -56});
    caption->text = "Unit";
    caption->SetAlignment(engine::HorizontalAlign::Right, engine::VerticalAlign::Middle);
    // "Unit" is aligned right in a box ending at x -8 and the number left in one starting at 4, so
    // the gap between them stays 12 for both "1" and "10".
    tile->unitNameText =
        ShellStyle::AddLabel(tile, "unitNameText", 68, engine::Color::White(), {110, 70}, {59, -52});
    tile->unitNameText->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    // Along the tile's bottom edge, under the unit's number.
    tile->unitStars = UnitStarsLayout::Build(tile, STAR_SIZE, {0, STARS_Y});
    return tile;
}
