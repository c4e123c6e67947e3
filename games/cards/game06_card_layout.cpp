/*
 * Builds one card's node tree and stores each node in the card's private pointers, which it may do
 * as the card's friend. Two stretched containers carry the two sides: backObj holds the picture,
 * its frame and the word, and coverObj, added after it, holds the cover. Initalize comes last,
 * once every pointer is set.
 */
#include "games/cards/game06_card_layout.h"

#include <string>

#include "shell/shell_style.h"
#include "shell/ui_art.h"

Game06Card* Game06CardLayout::Build(engine::UINode* parent, int index) {
    auto* card = parent->AddChild<Game06Card>("Game06Card" + std::to_string(index));
    card->SetSize({300, 300});

    card->backObj = card->AddChild<engine::UINode>("backObj");
    ShellStyle::Stretch(card->backObj);
    card->cardBackImg = card->backObj->AddChild<engine::Image>("cardBackImg");
    ShellStyle::Stretch(card->cardBackImg);
    // The images and the word take no pointer rays, so a click lands on the card itself, whose
    // constructor turns raycastTarget on.
    card->cardBackImg->raycastTarget = false;
    // Pictures are square, within the content's height; the word takes its whole width.
    card->cardImage = card->backObj->AddChild<engine::Image>("cardImage");
    card->cardImage->raycastTarget = false;
    // A stretched child of the picture, so the frame follows the picture's size and is hidden
    // along with it.
    card->cardImageCover = card->cardImage->AddChild<engine::Image>("cardImageCover");
    ShellStyle::Stretch(card->cardImageCover);
    card->cardImageCover->sprite = UiArt::Load("card_picture_frame");
    card->cardImageCover->raycastTarget = false;
    card->cardText = card->backObj->AddChild<engine::Text>("cardText");
    card->cardText->raycastTarget = false;
    card->cardText->fontSize = WORD_FONT_SIZE;
    card->cardText->color = ShellStyle::NAVY;
    card->cardText->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);

    card->coverObj = card->AddChild<engine::UINode>("coverObj");
    ShellStyle::Stretch(card->coverObj);
    card->cardFrontImg = card->coverObj->AddChild<engine::Image>("cardFrontImg");
    ShellStyle::Stretch(card->cardFrontImg);
    card->cardFrontImg->raycastTarget = false;

    card->Initalize(index);
    return card;
}
