/*
 * Turns one card between its two faces and reports clicks and finished openings. Turn runs two
 * tweens that write coverAngle and backAngle, SetFaceAngle makes widths of them, and the end of
 * the cover's tween settles the flags in EndOpen or EndClose. A click turns nothing by itself: it
 * goes out through ON_CLICK_CARD, and the listener has to call Open. isFindPair refuses clicks and
 * also keeps EndOpen from reporting the card.
 */
#include "games/cards/game06_card.h"

#include <cmath>
#include <numbers>

void Game06Card::Initalize(int position) {
    // A turn still running would overwrite the angles set below and later change the flags.
    KillTurns();
    cardIndex = position;
    cardText->SetActive(false);
    backAngle = EDGE_ANGLE;
    coverAngle = 0;
    SetFaceAngle(backObj, backAngle);
    SetFaceAngle(coverObj, coverAngle);
    isOpen = isTweening = isFindPair = false;
}

void Game06Card::setCardSprite(std::shared_ptr<engine::Texture> upFace,
                               std::shared_ptr<engine::Texture> downFace) {
    cardBackImg->sprite = std::move(upFace);
    cardFrontImg->sprite = std::move(downFace);
}

void Game06Card::ShowAsWord(bool isWord) {
    cardText->color.a = isWord ? 1.f : 0.f;
    cardImage->color.a = isWord ? 0.f : 1.f;
    cardImageCover->color.a = cardImage->color.a;  // the frame belongs to the picture
    // A card that showed a picture in the last deal lets go of it here.
    if (isWord) cardImage->sprite = nullptr;
}

void Game06Card::SetTextFontOption(size_t length) {
    const bool isLong = length > LONG_WORD_LENGTH;
    cardText->fontSize = isLong ? 66.f : 68.f;
    cardText->characterSpacing = isLong ? -5.f : 0.f;
}

void Game06Card::SetContentSize(engine::Vec2 size) {
    cardImage->SetSize({size.y * PICTURE_SHARE, size.y * PICTURE_SHARE});
    cardText->SetSize(size);
}

void Game06Card::SetFaceAngle(engine::UINode* face, float degrees) {
    // The width follows the cosine: 0 degrees gives 1, -60 gives 0.5 and -90 practically 0.
    face->localScale.x = std::cos(degrees * std::numbers::pi_v<float> / 180.f);
}

void Game06Card::DelayOpen(float delay) {
    isOpen = true;
    Turn(true, delay);
}

// Both faces turn at once; the cover's turn decides when the card has finished.
void Game06Card::Turn(bool up, float delay) {
    KillTurns();
    isTweening = true;
    const float coverTo = up ? EDGE_ANGLE : 0;
    const float backTo = up ? 0 : EDGE_ANGLE;
    coverTurn = engine::Tweens::Value(
                    coverAngle, coverTo, TURN_TIME,
                    [this](float a) { SetFaceAngle(coverObj, coverAngle = a); }, coverObj)
                    .Delay(delay)
                    .Ease(up ? engine::Ease::OutQuart : engine::Ease::InQuart)
                    .OnComplete([this, up] { up ? EndOpen() : EndClose(); });
    // The eases are opposed so that the faces swap near the edge: halfway through, one has done
    // 94% of its way and the other 6%, which puts both at about -84 degrees.
    backTurn =
        engine::Tweens::Value(
            backAngle, backTo, TURN_TIME, [this](float a) { SetFaceAngle(backObj, backAngle = a); }, backObj)
            .Delay(delay)
            .Ease(up ? engine::Ease::InQuart : engine::Ease::OutQuart);
}

void Game06Card::EndOpen() {
    cardText->SetActive(true);
    // Cleared before the callback, because the listener may start a closing turn inside it, and
    // that sets the flag again.
    isTweening = false;
    if (!isFindPair) ON_SELECT_CARD(this);
}

void Game06Card::EndClose() {
    isOpen = false;
    isTweening = false;
    cardText->SetActive(false);
}

void Game06Card::OnPointerClick(const engine::PointerEvent&) {
    if (isFindPair || isTweening || isOpen) return;
    ON_CLICK_CARD(this);
}

void Game06Card::KillTurns() {
    coverTurn.Kill();
    backTurn.Kill();
}

void Game06Card::Remove() {
    KillTurns();
    isOpen = isTweening = isFindPair = false;
    ON_SELECT_CARD.Reset();
    ON_CLICK_CARD.Reset();
    Destroy();
}
