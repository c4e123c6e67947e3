/*
 * Builds the pieces the media screens share from sprites, sizes and tints. Each function adds its
 * nodes under the given parent and returns the outermost one, which the caller may go on to place
 * or change. Child pictures and bars are closed to raycasts, so a touch goes to the button or
 * touch bar that holds them.
 */
#include "media/media_style.h"

#include <fmt/format.h>

#include "model/ebook_utils.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace MediaStyle {

engine::UINode* AddAlbumCover(engine::UINode* parent, std::string name, BookType book,
                              engine::Vec2 position) {
    // The 480 x 520 cover raised by 40 leaves a 40 margin at the top and sides and a 120 strip
    // below, where the 90-high name label sits.
    constexpr engine::Vec2 kSize{560, 680};
    auto* group = parent->AddChild<engine::UINode>(std::move(name));
    group->SetSizeDelta(kSize);
    group->SetAnchoredPosition(position);
    ShellStyle::AddPanel(group, kSize, {0, 0})->raycastTarget = false;
    auto* cover = group->AddChild<engine::Image>("bookImage");
    cover->sprite = UiArt::Load("panel");
    cover->type = engine::ImageType::Sliced;
    cover->borders = {60, 60, 60, 60};
    cover->color = EbookUtils::GetBookTypeColor(book);
    cover->raycastTarget = false;
    cover->SetSizeDelta({480, 520});
    cover->SetAnchoredPosition({0, 40});
    // Book values count from zero, so value 0 reads "1" here and "Level 1" below.
    ShellStyle::AddLabel(cover, "number", 230, engine::Color::White(), {480, 260}, {0, 90})->text =
        std::to_string(static_cast<int>(book) + 1);
    ShellStyle::AddLabel(cover, "picture", 170, engine::Color::White(), {300, 220}, {0, -130})->text =
        "\xF0\x9F\x8E\xA7";  // headphones: the book's songs and chants
    ShellStyle::AddLabel(group, "bookNameText", 60, ShellStyle::NAVY, {480, 90}, {0, -270})->text =
        fmt::format("Level {}", static_cast<int>(book) + 1);
    return group;
}

engine::Button* AddIconButton(engine::UINode* parent, std::string name, std::string iconName,
                              std::shared_ptr<engine::Texture> icon, engine::Vec2 position,
                              engine::Image** iconImage, float size) {
    auto* button = parent->AddChild<engine::Button>(std::move(name));
    button->sprite = UiArt::Load("round_button");
    button->SetSizeDelta({size, size});
    button->SetAnchoredPosition(position);
    auto* picture = button->AddChild<engine::Image>(std::move(iconName));
    picture->sprite = std::move(icon);
    picture->raycastTarget = false;
    // The picture scales with the button: at the default 130 it is 72.8 wide and sits 3.9 above
    // the centre.
    picture->SetSizeDelta({size * 0.56f, size * 0.56f});
    picture->SetAnchoredPosition({0, size * 0.03f});
    // Filled only on request, for callers that swap the picture's sprite later.
    if (iconImage) *iconImage = picture;
    return button;
}

engine::Image* AddBar(engine::UINode* parent, std::string name, engine::Color color, engine::Vec2 size) {
    auto* bar = parent->AddChild<engine::Image>(std::move(name));
    bar->sprite = UiArt::Load("gauge");
    bar->type = engine::ImageType::Sliced;
    // One row short of the round ends of the 40-pixel art: a bar one pixel taller than the two
    // borders then stretches a row of the art instead of a slice of nothing (a light line).
    bar->borders = {20, 19, 20, 19};
    bar->color = color;
    bar->raycastTarget = false;
    // Anchor and pivot are both the middle of the left edge, so changing the width moves only the
    // right end. A fill can therefore grow from 0 without being placed again.
    bar->SetAnchors({0, 0.5f}, {0, 0.5f});
    bar->SetPivot({0, 0.5f});
    bar->SetSizeDelta(size);
    return bar;
}

}  // namespace MediaStyle
