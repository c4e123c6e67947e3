/*
 * Builds the shared pieces of the library menus, each as nodes added under the parent the caller
 * passes in, and hands back a plain pointer for further changes. The rounded shapes all stretch
 * the one "panel" picture by its borders and differ in tint and size. AddBookCover stacks a number
 * and an animal on AddRounded's shape, while AddCardButton lays a separate shadow node beneath its
 * button. Positions are offsets with y growing upwards, so a negative y lowers a piece.
 */
#include "menus/menu_style.h"

#include <fmt/format.h>

#include "engine/render/text_image.h"
#include "engine/render/text_layout.h"
#include "model/ebook_utils.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace MenuStyle {

namespace {

constexpr float kCornerBorder = 60;
constexpr float kShadowBorder = 80;
// How far a shadow reaches past its card on each side: a 400 by 200 card gets a 448 by 248 shadow.
constexpr float kShadowSpread = 24;
constexpr engine::Vec2 kRoundButtonSize{140, 140};

// The views returned point at string literals, so they stay valid after the call. A value outside
// the four books falls through to the empty string.
std::string_view AnimalOf(BookType book) {
    switch (book) {
        case BookType::L1:
            return "\xF0\x9F\x90\xA5";  // baby chick
        case BookType::L2:
            return "\xF0\x9F\x90\xB6";  // puppy
        case BookType::L3:
            return "\xF0\x9F\xA6\x81";  // lion
        case BookType::L4:
            return "\xF0\x9F\x9A\x80";  // rocket
    }
    return "";
}

}  // namespace

std::shared_ptr<engine::Texture> EmojiSprite(std::string_view emoji, float size) {
    engine::TextStyle style;
    style.fontSize = size;
    style.color = ShellStyle::NAVY;
    return engine::RenderTextWhenDrawn(engine::TextLayout::Layout(emoji, style)).texture;
}

engine::Image* AddRounded(engine::UINode* parent, std::string name, engine::Color color, engine::Vec2 size,
                          engine::Vec2 position) {
    auto* image = parent->AddChild<engine::Image>(std::move(name));
    image->sprite = UiArt::Load("panel");
    image->type = engine::ImageType::Sliced;
    image->borders = {kCornerBorder, kCornerBorder, kCornerBorder, kCornerBorder};
    image->color = color;
    image->SetSizeDelta(size);
    image->SetAnchoredPosition(position);
    return image;
}

engine::Button* AddRoundButton(engine::UINode* parent, std::string name,
                               std::shared_ptr<engine::Texture> sprite, engine::Vec2 position) {
    auto* button = parent->AddChild<engine::Button>(std::move(name));
    button->sprite = std::move(sprite);
    button->SetSizeDelta(kRoundButtonSize);
    button->SetAnchoredPosition(position);
    return button;
}

engine::Image* AddBookCover(engine::UINode* parent, std::string name, BookType book, engine::Vec2 size,
                            engine::Vec2 position) {
    engine::Image* cover =
        AddRounded(parent, std::move(name), EbookUtils::GetBookTypeColor(book), size, position);
    // All of the cover's contents scale with its height alone. At 720 tall, unit is 2, so the
    // number is set at size 300 and sits 160 above the centre; a narrower cover of that height
    // keeps the same sizes.
    const float unit = size.y / 360;
    engine::Text* number = ShellStyle::AddLabel(cover, "number", 150 * unit, engine::Color::White(),
                                                {size.x, 170 * unit}, {0, 80 * unit});
    // Relies on the BookType values running from 0 in book order, as BookName does.
    number->text = std::to_string(static_cast<int>(book) + 1);
    ShellStyle::AddEmoji(cover, "animal", AnimalOf(book), 110 * unit, {0, -85 * unit});
    return cover;
}

std::string BookName(BookType book) {
    return fmt::format("Level {}", static_cast<int>(book) + 1);
}

engine::Button* AddCardButton(engine::UINode* parent, std::string name, std::string_view emoji,
                              std::string_view word, engine::Vec2 size, engine::Vec2 position) {
    // The shadow goes in before the button so that it lies beneath it. It also has to read `name`
    // before the button's line moves the string away.
    auto* shadow = parent->AddChild<engine::Image>(name + "Shadow");
    shadow->sprite = UiArt::Load("shadow");
    shadow->type = engine::ImageType::Sliced;
    shadow->borders = {kShadowBorder, kShadowBorder, kShadowBorder, kShadowBorder};
    // The shadow reaches past the card, and presses on that rim must not land on it.
    shadow->raycastTarget = false;
    shadow->SetSizeDelta({size.x + 2 * kShadowSpread, size.y + 2 * kShadowSpread});
    shadow->SetAnchoredPosition({position.x, position.y - 12});
    auto* button = parent->AddChild<engine::Button>(std::move(name));
    button->sprite = UiArt::Load("panel");
    button->type = engine::ImageType::Sliced;
    button->borders = {kCornerBorder, kCornerBorder, kCornerBorder, kCornerBorder};
    button->SetSizeDelta(size);
    button->SetAnchoredPosition(position);
    // The picture is centred a quarter of the width left of the middle and the word's box a fifth
    // right of it. On a 600 wide card that is -150 for the picture, and a 300 wide box from -30 to
    // 270 for the word.
    ShellStyle::AddEmoji(button, "picture", emoji, size.y * 0.5f, {-size.x * 0.25f, 0});
    engine::Text* label = ShellStyle::AddLabel(button, "label", 80, ShellStyle::NAVY, {size.x * 0.5f, size.y},
                                               {size.x * 0.2f, 4});
    label->text = std::string(word);
    return button;
}

}  // namespace MenuStyle
