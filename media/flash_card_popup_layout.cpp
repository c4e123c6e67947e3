/*
 * Builds the flash card screen as a tree of nodes and returns it hidden. Build lays down the
 * backdrop, a clipping window and the arrows, and calls BuildCard for the cards inside the window.
 * BuildCard makes the picture and text sides through AddSide and stores pointers to the parts on
 * the card. Later children lie above earlier ones, so the order of the AddChild calls is part of
 * the layout.
 */
#include "media/flash_card_popup_layout.h"

#include <fmt/format.h>

#include "media/media_style.h"
#include "shell/shell_style.h"
#include "shell/ui_art.h"

namespace {
constexpr engine::Color kBackdrop = engine::Color::FromRGBA8(0xCF, 0xEB, 0xFF);
constexpr engine::Vec2 kCardSize{1040, 800};
constexpr engine::Vec2 kWindowSize{1195, 900};

// Measured from the card's centre: x = 520 - 110 = 410 and y = -400 + 110 = -290, near the bottom
// right corner.
constexpr engine::Vec2 kListenButtonPosition{kCardSize.x / 2 - 110, -kCardSize.y / 2 + 110};

// A side of the card; `shadow` is set to its panel's shadow.
engine::UINode* AddSide(engine::UINode* card, std::string name, engine::Image*& shadow) {
    auto* side = card->AddChild<engine::UINode>(std::move(name));
    ShellStyle::Stretch(side);
    engine::Image* panel = ShellStyle::AddPanel(side, kCardSize, {0, 0});
    panel->raycastTarget = false;  // taps reach the swipe surface below the cards
    // The shadow is taken as the side's first child, so nothing may be added to the side before
    // AddPanel. The cast gives null if that child is not an Image.
    shadow = dynamic_cast<engine::Image*>(side->Children().front().get());
    return side;
}
}  // namespace

FlashCardComponent* FlashCardPopupLayout::BuildCard(engine::UINode* parent, int index) {
    auto* card = parent->AddChild<FlashCardComponent>(fmt::format("FlashCardComponent{}", index));
    card->SetSizeDelta(kCardSize);
    card->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

    card->cardImageGroup = AddSide(card, "cardImageGroup", card->cardImageShadow);
    card->cardImage = card->cardImageGroup->AddChild<engine::Image>("cardImage");
    card->cardImage->raycastTarget = false;
    card->cardImage->SetAnchoredPosition({0, 30});
    card->cardImage->SetActive(false);

    card->cardTextGroup = AddSide(card, "cardTextGroup", card->cardTextShadow);
    card->cardText = ShellStyle::AddLabel(card->cardTextGroup, "cardText", 330, ShellStyle::NAVY,
                                          {kCardSize.x - 80, kCardSize.y - 160}, {0, 30});
    card->cardText->wordWrap = true;
    // Both sides fill the same place. Turned a quarter about Y, the text side stands edge-on, so
    // only the picture side faces the viewer at first.
    card->cardTextGroup->localRotationY = -90;

    // A child of the card, not of a side, so it does not turn with either of them.
    card->listenButton = MediaStyle::AddIconButton(card, "listenButton", "listenButtonImage",
                                                   UiArt::Load("icon_listen"), kListenButtonPosition);
    card->listenButtonPosition = kListenButtonPosition;
    return card;
}

FlashCardPopup* FlashCardPopupLayout::Build(engine::UINode* parent) {
    auto* p = parent->AddChild<FlashCardPopup>("FlashCardPopup");
    auto* backdrop = p->AddChild<engine::Image>("backdrop");
    ShellStyle::Stretch(backdrop);
    backdrop->color = kBackdrop;
    backdrop->raycastTarget = false;

    // Only the centre card shows: its neighbours wait outside the window.
    auto* window = p->AddChild<engine::UINode>("cardWindow");
    window->SetSizeDelta(kWindowSize);
    window->SetAnchoredPosition({0, -30});
    window->clipChildren = true;
    p->swipeComponent = window->AddChild<EbookSwipeComponent>("swipeComponent");
    ShellStyle::Stretch(p->swipeComponent);
    p->cardListGroup = window->AddChild<engine::UINode>("cardListGroup");
    ShellStyle::Stretch(p->cardListGroup);
    // The returned pointers are dropped: the cards are found as children of cardListGroup,
    // FlashCardComponent0 to FlashCardComponent2.
    for (int i = 0; i < CARD_COUNT; ++i) BuildCard(p->cardListGroup, i);

    // The arrows share the window's y of -30. At 160 wide their inner edges are at 740, clear of
    // the window's edge at 597.5.
    p->prevButton = MediaStyle::AddIconButton(p, "prevButton", "prevButtonImage", UiArt::Load("arrow_left"),
                                              {-820, -30}, nullptr, 160);
    p->nextButton = MediaStyle::AddIconButton(p, "nextButton", "nextButtonImage", UiArt::Load("arrow_right"),
                                              {820, -30}, nullptr, 160);
    p->SetActive(false);  // the screen's clean-up runs once, on a complete screen
    return p;
}
