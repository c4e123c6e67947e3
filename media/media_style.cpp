#include "media/media_style.h"

#include "app/ui_art.h"
#include "menus/menu_style.h"

namespace MediaStyle {

std::shared_ptr<engine::Texture> Icon(std::string_view emoji) {
    return MenuStyle::EmojiSprite(emoji, ICON_SIZE);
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
    picture->SetSizeDelta({size * 0.56f, size * 0.56f});
    picture->SetAnchoredPosition({0, size * 0.03f});
    if (iconImage) *iconImage = picture;
    return button;
}

engine::Image* AddBar(engine::UINode* parent, std::string name, engine::Color color, engine::Vec2 size) {
    auto* bar = parent->AddChild<engine::Image>(std::move(name));
    bar->sprite = UiArt::Load("gauge");
    bar->type = engine::ImageType::Sliced;
    bar->borders = {20, 20, 20, 20};
    bar->color = color;
    bar->raycastTarget = false;
    bar->SetAnchors({0, 0.5f}, {0, 0.5f});
    bar->SetPivot({0, 0.5f});
    bar->SetSizeDelta(size);
    return bar;
}

}  // namespace MediaStyle
