/*
 * Shows a star count as a row of three on or off pictures. Build creates the row and its images,
 * and SetStars then switches them.
 */
#include "menus/unit_stars.h"

#include <fmt/format.h>

#include "shell/ui_art.h"

// No value hides the row, while 0 shows it with three unfilled stars. A count of 2 fills images 0
// and 1.
void UnitStars::SetStars(std::optional<int> stars) {
    SetActive(stars.has_value());
    filled = stars.value_or(0);
    text = std::to_string(filled);
    for (size_t i = 0; i < starImages.size(); ++i) {
        starImages[i]->sprite = static_cast<int>(i) < filled ? starOnSprite : starOffSprite;
    }
}

UnitStars* UnitStarsLayout::Build(engine::UINode* parent, float starSize, engine::Vec2 position) {
    // For a star size of 52 the centres lie 58.24 apart and the row is 168.48 wide.
    const float step = starSize * 1.12f;
    auto* row = parent->AddChild<UnitStars>("unitStars");
    row->SetSizeDelta({step * 2 + starSize, starSize});
    row->SetAnchoredPosition(position);
    row->color = engine::Color::Clear();
    row->fontSize = 40;
    row->raycastTarget = false;
    row->starOnSprite = UiArt::Load("unit_star_on");
    row->starOffSprite = UiArt::Load("unit_star_off");
    for (size_t i = 0; i < row->starImages.size(); ++i) {
        auto* star = row->AddChild<engine::Image>(fmt::format("star{}", i));
        star->raycastTarget = false;
        star->SetSizeDelta({starSize, starSize});
        star->SetAnchoredPosition({(static_cast<float>(i) - 1) * step, 0});
        row->starImages[i] = star;
    }
    // Comes last because SetStars goes through all three image pointers.
    row->SetStars(std::nullopt);
    return row;
}
