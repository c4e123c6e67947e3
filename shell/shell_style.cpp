/*
 * Creates the styled nodes that dialogs are assembled from: dimmer, panel, labels and pill
 * buttons. Each helper adds its node to the given parent and returns it, so callers can adjust it
 * afterwards. Sliced pictures share AddSliced, while Place sets size and position and leaves the
 * anchors alone.
 */
#include "shell/shell_style.h"

#include <string>

#include "shell/ui_art.h"

namespace ShellStyle {

namespace {

constexpr engine::Vec2 kPillButtonSize{340, 140};
constexpr float kShadowSpread = 24;

void Place(engine::UINode* node, engine::Vec2 size, engine::Vec2 position) {
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(position);
}

// One border width serves all four sides: slicing keeps the corners unscaled while the middle
// stretches to the node's size.
engine::Image* AddSliced(engine::UINode* parent, std::string name, std::string_view art, float border) {
    auto* image = parent->AddChild<engine::Image>(std::move(name));
    image->sprite = UiArt::Load(art);
    image->type = engine::ImageType::Sliced;
    image->borders = {border, border, border, border};
    return image;
}

}  // namespace

// With the anchors on the parent's opposite corners, a zero size delta means exactly the parent's
// size, so the node follows later resizes.
void Stretch(engine::UINode* node) {
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    node->SetAnchoredPosition({0, 0});
}

engine::Image* AddDimmer(engine::UINode* parent) {
    auto* dimmer = parent->AddChild<engine::Image>("dimmer");
    Stretch(dimmer);
    dimmer->color = DIM;
    return dimmer;
}

// The shadow is a sibling of the panel, not its child, and only the panel is returned: moving,
// resizing or hiding the panel later leaves the shadow as it was. A 1300x640 panel gets a 1348x688
// shadow, 12 units lower.
engine::Image* AddPanel(engine::UINode* parent, engine::Vec2 size, engine::Vec2 position) {
    auto* shadow = AddSliced(parent, "shadow", "shadow", 80);
    shadow->raycastTarget = false;
    Place(shadow, {size.x + 2 * kShadowSpread, size.y + 2 * kShadowSpread}, {position.x, position.y - 12});
    auto* panel = AddSliced(parent, "panel", "panel", 60);
    Place(panel, size, position);
    return panel;
}

engine::Text* AddLabel(engine::UINode* parent, std::string name, float fontSize, engine::Color color,
                       engine::Vec2 size, engine::Vec2 position) {
    auto* label = parent->AddChild<engine::Text>(std::move(name));
    label->fontSize = fontSize;
    label->color = color;
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    // Lets a tap on the words reach the button or panel behind them.
    label->raycastTarget = false;
    Place(label, size, position);
    return label;
}

engine::Text* AddEmoji(engine::UINode* parent, std::string name, std::string_view emoji, float size,
                       engine::Vec2 position) {
    // The box is larger than the font size, so the glyph has room: size 100 gets 160x140.
    engine::Text* label =
        AddLabel(parent, std::move(name), size, engine::Color::White(), {size * 1.6f, size * 1.4f}, position);
    label->text = std::string(emoji);
    return label;
}

void FitInside(engine::Text* label, float minFontSize) {
    label->wordWrap = true;
    label->shrinkToFit = true;
    label->minFontSize = minFontSize;
}

engine::Button* AddPillButton(engine::UINode* parent, std::string name, std::string_view label,
                              engine::Color color, engine::Vec2 position) {
    auto* button = parent->AddChild<engine::Button>(std::move(name));
    button->sprite = UiArt::Load("pill");
    button->type = engine::ImageType::Sliced;
    // At the standard height of 140, two borders of 56 leave 28 for the stretched middle.
    button->borders = {56, 56, 56, 56};
    button->color = color;
    Place(button, kPillButtonSize, position);
    // Callers look this child up by the name "label", and it does not follow a later change of the
    // button's size.
    auto* text = AddLabel(button, "label", 60, engine::Color::White(), kPillButtonSize, {0, 4});
    text->text = std::string(label);
    return button;
}

}  // namespace ShellStyle
