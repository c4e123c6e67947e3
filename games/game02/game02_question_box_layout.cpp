/*
 * Builds the node tree of the question box and hands its parts to the box through the private
 * pointers it may set as a friend. Both level groups are made up front around the same height, and
 * the box later shows one or the other. The finished box starts with the sentence group active,
 * the picture group inactive and no pass button shown.
 */
#include "games/game02/game02_question_box_layout.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/game02/game02_question_box.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {

constexpr engine::Vec2 kHighSize{1500, 240};
constexpr engine::Vec2 kLowSize{560, 260};
constexpr float kPictureSize = 200;
constexpr float kPassSize = 140;
constexpr float kLowWordFontSize = 96;
constexpr float kCoverHeight = 70;
constexpr float kUnderlineThickness = 8;
constexpr engine::Color kUnderline = engine::Color::FromRGBA8(0xFF, 0x9F, 0x1C);

engine::UINode* AddGroup(engine::UINode* parent, const char* name, engine::Vec2 size, engine::Vec2 centre) {
    auto* group = parent->AddChild<engine::UINode>(name);
    group->SetSizeDelta(size);
    group->SetAnchoredPosition(centre);
    auto* card = group->AddChild<engine::Image>("card");
    card->sprite = UiArt::Load("panel");
    card->type = engine::ImageType::Sliced;
    // Slicing with 60 unit borders lets one panel picture serve both the 1500 by 240 and the 560
    // by 260 card without stretching its corners.
    card->borders = {60, 60, 60, 60};
    ShellStyle::Stretch(card);
    return group;
}

engine::Image* AddPicture(engine::UINode* parent, const char* name, float size, engine::Vec2 position) {
    auto* image = parent->AddChild<engine::Image>(name);
    image->SetSizeDelta({size, size});
    image->SetAnchoredPosition(position);
    image->raycastTarget = false;
    return image;
}

engine::Button* AddPassButton(engine::UINode* parent, const char* name, engine::Vec2 position) {
    auto* button = parent->AddChild<engine::Button>(name);
    button->sprite = UiArt::Load("game02_pass");
    button->SetSizeDelta({kPassSize, kPassSize});
    button->SetAnchoredPosition(position);
    return button;
}

}  // namespace

Game02QuestionBox* Game02QuestionBoxLayout::Build(engine::UINode* parent, float centreY) {
    auto* box = parent->AddChild<Game02QuestionBox>("questionBox");
    ShellStyle::Stretch(box);

    engine::UINode* high = AddGroup(box, "highLevelGroup", kHighSize, {60, centreY});
    box->highLevelGroup = high;
    // Positions in the group count from its centre, so the left edge is -750. The picture's centre
    // falls at -750 + 40 + 100 = -610 and the pass button's at 750 - 30 - 70 = 650.
    const float left = -kHighSize.x / 2;
    box->highLevelExampleImage =
        AddPicture(high, "highLevelExampleImage", kPictureSize, {left + 40 + kPictureSize / 2, 0});
    box->highLevelExampleText =
        ShellStyle::AddLabel(high, "highLevelExampleText", SENTENCE_FONT_SIZE, ShellStyle::NAVY,
                             {SENTENCE_WIDTH, kHighSize.y - 20}, {-20, 0});
    box->highLevelExampleText->wordWrap = true;
    // As a child of the sentence label, this node moves in the label's own space, which is where
    // the hint's x and y are applied. The width of 100 only holds until SetUnderlineSize sets the
    // one from the hint.
    auto* underline = box->highLevelExampleText->AddChild<engine::UINode>("underlineRectTf");
    underline->SetSizeDelta({100, kCoverHeight});
    box->underlineRectTf = underline;
    auto* cover = underline->AddChild<engine::Image>("underlineCover");
    cover->sprite = UiArt::Load("game02_cover");
    cover->type = engine::ImageType::Sliced;
    cover->borders = {18, 18, 18, 18};
    cover->raycastTarget = false;
    ShellStyle::Stretch(cover);
    box->underlineCover = cover;
    auto* bar = underline->AddChild<engine::Image>("underline");
    bar->color = kUnderline;
    bar->raycastTarget = false;
    // Anchored along the whole bottom edge with no extra width, the bar follows every width given
    // to its parent, as the stretched cover does.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetSizeDelta({0, kUnderlineThickness});
    bar->SetAnchoredPosition({0, 0});
    box->highLevelPassButton = AddPassButton(high, "highLevelPassButton", {-left - 30 - kPassSize / 2, 0});

    engine::UINode* low = AddGroup(box, "lowLevelGroup", kLowSize, {0, centreY});
    box->lowLevelGroup = low;
    box->lowLevelExampleImage = AddPicture(low, "lowLevelExampleImage", kLowSize.y - 40, {0, 0});
    box->lowLevelExampleText =
        ShellStyle::AddLabel(low, "lowLevelExampleText", kLowWordFontSize, ShellStyle::NAVY,
                             {kLowSize.x - 20, kLowSize.y - 40}, {0, 0});
    // 280 + 40 + 70 = 390, which leaves 40 units between the card's edge and the button on either
    // side.
    const float side = kLowSize.x / 2 + 40 + kPassSize / 2;
    box->lowLevelPassButton = AddPassButton(low, "lowLevelPassButton", {-side, 0});
    box->lowLevelPassButton2 = AddPassButton(low, "lowLevelPassButton2", {side, 0});

    // This must follow the assignment of the three button pointers, because the box passes over
    // null ones and would leave the buttons visible.
    box->ReleaseButtonEvent();
    low->SetActive(false);
    return box;
}
