/*
 * Passes a unit's name, colour, picture and stars to the tile's parts, skipping any part the
 * layout has not set.
 */
#include "menus/unit_list_menu.h"

void UnitListMenu::SetName(const std::string& name) {
    if (unitNameText) unitNameText->text = name;
}

void UnitListMenu::SetBgImageColor(engine::Color color) {
    if (bgImage) bgImage->color = color;
}

void UnitListMenu::SetThemeImage(const std::string& picture) {
    if (!themeImage) return;
    themeImage->text = picture;
    // An empty picture switches the node off, and a later one switches it on again.
    themeImage->SetActive(!picture.empty());
}

void UnitListMenu::SetStars(std::optional<int> stars) {
    if (unitStars) unitStars->SetStars(stars);
}
