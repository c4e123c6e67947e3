/*
 * Turns and slides one flash card with tweens. The picture and word sides rotate in opposite
 * directions through TurnSides, while FollowTurn fits the listen button and the shadows to their
 * angles. Move slides the card and ForcedMove places it at once; both finish in EndMove, which
 * brings back the picture side and raises ON_END_MOVE, the signal the popup counts to know when a
 * slide is over.
 */
#include "media/flash_card_component.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/tween.h"

namespace {
constexpr float kMoveSeconds = 0.3f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kFacing = 0;
constexpr float kEdgeOn = -90;
}  // namespace

void FlashCardComponent::Initialize(int index) {
    cardIndex = index;
    // Running turns are stopped first, or they would go on changing the angles set below.
    engine::Tweens::Kill(cardTextGroup);
    engine::Tweens::Kill(cardImageGroup);
    cardTextGroup->localRotationY = kEdgeOn;
    cardImageGroup->localRotationY = kFacing;
    FollowTurn();
    isShowText = false;
    listenButton->RemoveAllListeners();
    listenButton->AddListener([this] { OnClickListen(); });
}

namespace {
// How wide a side turned by `degrees` about the vertical axis shows: 1 facing, 0 edge-on.
float Squash(const engine::UINode* side) {
    return std::abs(std::cos(side->localRotationY * (std::numbers::pi_v<float> / 180.0f)));
}
}  // namespace

// The listen button narrows and moves in with the side that shows, and each side's shadow fades
// as it turns edge-on (a squeezed soft shadow would stand above and below a thin card).
void FlashCardComponent::FollowTurn() {
    const float picture = Squash(cardImageGroup), word = Squash(cardTextGroup);
    // The wider side sets the button's width: with the picture at -60° (0.5) and the word at -80°
    // (about 0.17), the button is half as wide and half as far from the centre line. The picture's
    // shadow is then at 0.25, because opacity uses the square.
    const float shown = std::max(picture, word);
    listenButton->localScale = {shown, 1};
    listenButton->SetAnchoredPosition({listenButtonPosition.x * shown, listenButtonPosition.y});
    if (cardImageShadow) cardImageShadow->SetOpacity(picture * picture);
    if (cardTextShadow) cardTextShadow->SetOpacity(word * word);
}

void FlashCardComponent::Move(float targetX) {
    engine::Tweens::Kill(cardTf);
    // The tween works on the local position while targetX is an anchored one, so only the distance
    // still to go is added: from anchored 1195 to 0 that is local x - 1195.
    engine::Tweens::MoveLocalX(cardTf, cardTf->localPosition.x + (targetX - GetPosition().x), kMoveSeconds)
        .OnComplete([this] { EndMove(); });
    // Keeps the target, not the current place, so the next slide starts from an exact position.
    prevTargetPosX = targetX;
}

void FlashCardComponent::ForcedMove(engine::Vec2 position) {
    engine::Tweens::Kill(cardTf);
    SetPosition(position);
    prevTargetPosX = position.x;
    // Ends like a finished slide, so a card put in place at once is counted as well.
    EndMove();
}

void FlashCardComponent::EndMove() {
    // A card that shows its word goes back to the picture without a turn, ready for its next word.
    if (isShowText) {
        engine::Tweens::Kill(cardTextGroup);
        engine::Tweens::Kill(cardImageGroup);
        cardTextGroup->localRotationY = kEdgeOn;
        cardImageGroup->localRotationY = kFacing;
        engine::Tweens::Kill(listenButton);
        FollowTurn();
        isShowText = false;
    }
    ON_END_MOVE();
}

void FlashCardComponent::TurnSides(float pictureAngle, engine::Ease pictureEase, float wordAngle,
                                   engine::Ease wordEase, engine::Callback<> onTurned) {
    engine::Tweens::Kill(cardTextGroup);
    engine::Tweens::Kill(cardImageGroup);
    // onTurned hangs on the picture's turn alone; both turns last equally long.
    engine::Tweens::RotateY(cardImageGroup, pictureAngle, kTurnSeconds)
        .Ease(pictureEase)
        .OnComplete(std::move(onTurned));
    engine::Tweens::RotateY(cardTextGroup, wordAngle, kTurnSeconds).Ease(wordEase);
    // Stepped after the turns, so that the button follows the sides of the same frame.
    engine::Tweens::Kill(listenButton);
    // The tween's value is unused; it is there to call FollowTurn during the turn. It is tied to
    // listenButton, which lets the Kill above stop it.
    engine::Tweens::Value(
        0, 1, kTurnSeconds, [this](float) { FollowTurn(); }, listenButton)
        .OnComplete([this] { FollowTurn(); });
}

void FlashCardComponent::ShowText() {
    // The leaving side starts fast and the arriving one slowly, so they swap nearly edge-on:
    // halfway through, both stand at about -84.4°.
    TurnSides(kEdgeOn, engine::Ease::OutQuart, kFacing, engine::Ease::InQuart, [this] { EndShowText(); });
}

void FlashCardComponent::ShowImage() {
    TurnSides(kFacing, engine::Ease::InQuart, kEdgeOn, engine::Ease::OutQuart, [this] { EndShowIamge(); });
}

void FlashCardComponent::EndShowText() {
    // Set only once the turn is complete, then the word is spoken.
    isShowText = true;
    ON_PLAY_WORD_SOUND(cardDataIndex);
}

void FlashCardComponent::EndShowIamge() {
    isShowText = false;
}

void FlashCardComponent::SetCardText(std::string text) {
    cardText->text = std::move(text);
}

void FlashCardComponent::SetCardImage(std::shared_ptr<engine::Texture> sprite) {
    cardImage->sprite = std::move(sprite);
    // Without a picture the image is hidden and its size is left alone.
    cardImage->SetActive(cardImage->sprite != nullptr);
    if (cardImage->sprite) cardImage->SetNativeSize();
}

float FlashCardComponent::FontSizeFor(int longestWordLength) {
    if (longestWordLength <= 2) return 400;
    if (longestWordLength <= 5) return 330;
    if (longestWordLength == 6) return 280;
    if (longestWordLength <= 9) return 250;
    if (longestWordLength == 10) return 220;
    if (longestWordLength <= 20) return 200;
    return 180;
}

void FlashCardComponent::SetTextFontOption(int textLength, BookType) {
    // The length is that of the longest word in the set, so all cards match: a longest word of 6
    // gives 280, one of 7 gives 250. The book has no influence.
    cardText->fontSize = FontSizeFor(textLength);
}

void FlashCardComponent::OnClickListen() {
    // A card that has never been the centre card has no word to speak.
    if (cardDataIndex >= 0) ON_PLAY_WORD_SOUND(cardDataIndex);
}
