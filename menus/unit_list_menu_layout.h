// The authored unit tile: a big number on the book's colour.
#pragma once

#include "menus/unit_list_menu.h"

struct UnitListMenuLayout {
    static constexpr engine::Vec2 TILE_SIZE{280, 280};
    static constexpr float THEME_IMAGE_SIZE = 110;
    static constexpr float STAR_SIZE = 52;
    static constexpr float STARS_Y = -TILE_SIZE.y / 2 + STAR_SIZE / 2 + 8;

    static UnitListMenu* Build(engine::UINode* parent, int layoutIndex, engine::Vec2 position);
};
