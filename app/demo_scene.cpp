/*
 * Builds one screen as a tree of nodes under a canvas: the sky and cloud, a card with its shadow
 * and label, a balloon and a button. Small helpers add a child, anchor it, then size and place it,
 * and the builder adjusts what they return where a node differs. Once built, the scene changes
 * through two things: the balloon's endless tween and the button's listener, which reads and
 * rewrites the card's text.
 */
#include "app/demo_scene.h"

#include "engine/core/logger.h"
#include "engine/core/tween.h"
#include "engine/platform/application.h"
#include "engine/render/text_image.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/sky_gradient.h"
#include "shell/ui_art.h"

namespace {

using namespace engine;

constexpr Color kNavy = Color::FromRGBA8(0x1B, 0x2A, 0x4A);
constexpr Color kOrange = Color::FromRGBA8(0xFF, 0x9F, 0x1C);
// Also serves as state: the button's listener compares the card's text with this string to know
// which message is showing.
constexpr const char* kGreeting = "Hello! Let's learn\n<color #E4007F>English</color> together!";
constexpr const char* kAnswer = "Well done! <color #E4007F>\xE2\xAD\x90</color>\nTap again!";
constexpr float kRoundCorner = 56;   // the rounded pictures' corner radius, in pixels
constexpr float kShadowCorner = 76;  // the shadow's, which is softer

// Both anchors are the same point, so the size is the node's own and the position is an offset
// from that point of the parent.
template <class T>
T* AddAnchored(Node* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* node = parent->AddChild<T>(name);
    node->SetAnchors(anchor, anchor);
    node->SetSize(size);
    node->SetAnchoredPosition(position);
    return node;
}

// T needs an image's sprite, type and borders, which lets a Button be made the same way.
template <class T = Image>
T* AddSliced(Node* parent, const char* name, const char* art, Vec2 position, Vec2 size) {
    auto* image = AddAnchored<T>(parent, name, {0.5f, 0.5f}, position, size);
    image->sprite = UiArt::Load(art);
    image->type = ImageType::Sliced;
    image->borders = {kRoundCorner, kRoundCorner, kRoundCorner, kRoundCorner};
    return image;
}

// Fills the parent exactly; callers then shrink or shift it. It ignores touches so that a tap on a
// button's label reaches the button.
Text* AddLabel(Node* parent, const char* name, const char* text, float fontSize, Color color) {
    auto* label = parent->AddChild<Text>(name);
    label->SetAnchors({0, 0}, {1, 1});
    label->SetSizeDelta({0, 0});
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    label->raycastTarget = false;
    return label;
}

// A colour emoji drawn once into a picture.
Image* AddEmoji(Node* parent, const char* name, const char* emoji, float size, Vec2 position) {
    TextStyle style;
    style.fontSize = size;
    auto* image = AddAnchored<Image>(parent, name, {0.5f, 0.5f}, position, {size, size});
    image->sprite = RenderText(TextLayout::Layout(emoji, style)).texture;
    // The picture takes its size from the rendered texture, which replaces the square given above.
    image->SetNativeSize();
    image->raycastTarget = false;
    return image;
}

}  // namespace

void BuildDemoScene(Application& app) {
    auto* canvas = app.Root().AddChild<Canvas>("Canvas");
    // Wider than 16:9 follows the height, narrower the width, so the scene always fits.
    canvas->scaler.FitWholeReference(Canvas::ScreenSize());

    auto* scene = canvas->AddChild<UINode>("DemoScene");
    scene->SetAnchors({0, 0}, {1, 1});
    scene->SetSizeDelta({0, 0});

    auto* background = scene->AddChild<Image>("background");
    background->SetAnchors({0, 0}, {1, 1});
    background->SetSizeDelta({0, 0});
    background->sprite = SkyGradient::Texture();
    background->raycastTarget = false;

    auto* cloud = AddAnchored<Image>(scene, "cloud", {1, 1}, {-420, -140}, {420, 200});
    cloud->sprite = UiArt::Load("cloud");
    cloud->raycastTarget = false;

    // The shadow falls a little below the card, as from a light above.
    Image* shadow = AddSliced(scene, "cardShadow", "shadow", {-170, 36}, {1160, 600});
    // Replaces the 56-pixel borders that AddSliced has just set.
    shadow->borders = {kShadowCorner, kShadowCorner, kShadowCorner, kShadowCorner};
    shadow->raycastTarget = false;
    Image* card = AddSliced(scene, "card", "panel", {-170, 60}, {1120, 560});
    Text* cardText = AddLabel(card, "cardText", kGreeting, 96, kNavy);
    // Leaves 1120 - 360 = 760 pixels of width, centred 150 left of the card's middle: the text
    // ends at 230, clear of the apple centred at 370.
    cardText->SetSizeDelta({-360, -40});
    cardText->SetAnchoredPosition({-150, 0});
    AddEmoji(card, "appleImage", "\xF0\x9F\x8D\x8E", 220, {370, 0});

    auto* balloon = AddAnchored<Image>(scene, "balloonImage", {1, 0.5f}, {-260, 60}, {200, 300});
    balloon->sprite = UiArt::Load("balloon_blue");
    balloon->raycastTarget = false;
    // The end point is worked out from the current position, so the balloon must be placed first.
    // It rises 24 in 1.6 seconds and returns, without end.
    Tweens::MoveLocalY(balloon, balloon->localPosition.y + 24, 1.6f)
        .Ease(Ease::InOutQuad)
        .Loops(-1, LoopType::Yoyo);

    auto* tapButton = AddSliced<Button>(scene, "tapButton", "pill", {-170, -360}, {480, 150});
    tapButton->color = kOrange;
    Text* tapButtonText = AddLabel(tapButton, "tapButtonText", "Tap me!", 72, Color::White());
    // The label is 142 high and raised by 4, so its top stays level with the pill's and its bottom
    // ends 8 higher.
    tapButtonText->SetSizeDelta({0, -8});  // centred on the pill, above its shadow
    tapButtonText->SetAnchoredPosition({0, 4});
    // Holds a plain pointer to the label, so the label must live as long as the button can be
    // tapped.
    tapButton->AddListener([cardText] {
        bool greeting = cardText->text == kGreeting;
        cardText->text = greeting ? kAnswer : kGreeting;
        Logger::Log(greeting ? "DemoScene: tapped" : "DemoScene: greeting again");
    });
}
