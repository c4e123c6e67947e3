// The look the media screens share: round white buttons with a big picture, finger-sized bars.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "model/enums.h"

namespace MediaStyle {

inline constexpr float BUTTON_SIZE = 130;

// A round white button at `position` whose picture is the child image `iconName`.
engine::Button* AddIconButton(engine::UINode* parent, std::string name, std::string iconName,
                              std::shared_ptr<engine::Texture> icon, engine::Vec2 position,
                              engine::Image** iconImage = nullptr, float size = BUTTON_SIZE);
// The audio player's picture of a book: its colour, its number, headphones and its name.
engine::UINode* AddAlbumCover(engine::UINode* parent, std::string name, BookType book, engine::Vec2 position);
// A rounded bar `size` big whose left edge is its origin (so local x runs 0..width).
engine::Image* AddBar(engine::UINode* parent, std::string name, engine::Color color, engine::Vec2 size);

}  // namespace MediaStyle
