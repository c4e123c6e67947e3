// The look shared by the library menus: white cards over soft shadows, the books' colours, big
// colour emoji as pictures, Comic Neue Bold in dark navy.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/enums.h"

namespace MenuStyle {

// A colour emoji (or any short text) drawn once into a picture, `size` units tall.
std::shared_ptr<engine::Texture> EmojiSprite(std::string_view emoji, float size);
// A rounded picture tinted `color`, 9-sliced so that corners keep their round.
engine::Image* AddRounded(engine::UINode* parent, std::string name, engine::Color color, engine::Vec2 size,
                          engine::Vec2 position);
// A round white button showing `sprite`.
engine::Button* AddRoundButton(engine::UINode* parent, std::string name,
                               std::shared_ptr<engine::Texture> sprite, engine::Vec2 position);
// A book's cover: its colour, its big number and its animal.
engine::Image* AddBookCover(engine::UINode* parent, std::string name, BookType book, engine::Vec2 size,
                            engine::Vec2 position);
// "Level 1" to "Level 4".
std::string BookName(BookType book);
// A white card button over a soft shadow, with a big emoji and a word.
engine::Button* AddCardButton(engine::UINode* parent, std::string name, std::string_view emoji,
                              std::string_view word, engine::Vec2 size, engine::Vec2 position);

}  // namespace MenuStyle
