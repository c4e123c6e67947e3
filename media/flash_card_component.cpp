/*
 * Moves one flash card sideways and turns it between its picture and its word. The owner starts a
 * slide with Move or places the card at once with ForcedMove; both finish in EndMove, which
 * reports through ON_END_MOVE. ShowText and ShowImage share TurnSides, and isShowText changes only
 * once a turn has ended.
 */
#include "media/flash_card_component.h"

#include "engine/core/tween.h"

namespace {
constexpr float kMoveSeconds = 0.3f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kFacing = 0;
constexpr float kEdgeOn = -90;
}  // namespace

void FlashCardComponent::Initialize(int index) {
    cardIndex = index;
    engine::Tweens::Kill(cardTextGroup);
    engine::Tweens::Kill(cardImageGroup);
    cardTextGroup->localRotationY = kEdgeOn;
    cardImageGroup->localRotationY = kFacing;
    isShowText = false;
    // Initialize can run again on the same card, so old listeners go first; otherwise one click
    // would speak the word several times.
    listenButton->RemoveAllListeners();
    listenButton->AddListener([this] { OnClickListen(); });
}

void FlashCardComponent::Move(float targetX) {
    engine::Tweens::Kill(cardTf);
    // The target is an anchored position but the tween moves the local one, so the distance is
    // added: from anchored 1000 to 0, the local x changes by -1000.
    engine::Tweens::MoveLocalX(cardTf, cardTf->localPosition.x + (targetX - GetPosition().x), kMoveSeconds)
        .OnComplete([this] { EndMove(); });
    // Stored when the slide starts, so the next step is worked out from the card's destination and
    // not from a point on the way.
    prevTargetPosX = targetX;
}

void FlashCardComponent::ForcedMove(engine::Vec2 position) {
    engine::Tweens::Kill(cardTf);
    SetPosition(position);
    prevTargetPosX = position.x;
    // Reports the end before returning, so a caller that counts finished cards must be ready
    // beforehand.
    EndMove();
}

void FlashCardComponent::EndMove() {
    // A card turned to its word goes back to its picture without animation once it has moved.
    if (isShowText) {
        engine::Tweens::Kill(cardTextGroup);
        engine::Tweens::Kill(cardImageGroup);
        cardTextGroup->localRotationY = kEdgeOn;
        cardImageGroup->localRotationY = kFacing;
        isShowText = false;
    }
    ON_END_MOVE();
}

void FlashCardComponent::TurnSides(float pictureAngle, engine::Ease pictureEase, float wordAngle,
                                   engine::Ease wordEase, engine::Callback<> onTurned) {
    // Both sides turn at once. Halfway through, OutQuart has done 94% of the leaving side's turn
    // and InQuart 6% of the arriving side's, so both stand near -84 degrees and the sides hardly
    // overlap.
    engine::Tweens::Kill(cardTextGroup);
    engine::Tweens::Kill(cardImageGroup);
    engine::Tweens::RotateY(cardImageGroup, pictureAngle, kTurnSeconds)
        .Ease(pictureEase)
        .OnComplete(std::move(onTurned));
    engine::Tweens::RotateY(cardTextGroup, wordAngle, kTurnSeconds).Ease(wordEase);
}

void FlashCardComponent::ShowText() {
    TurnSides(kEdgeOn, engine::Ease::OutQuart, kFacing, engine::Ease::InQuart, [this] { EndShowText(); });
}

void FlashCardComponent::ShowImage() {
    TurnSides(kFacing, engine::Ease::InQuart, kEdgeOn, engine::Ease::OutQuart, [this] { EndShowIamge(); });
}

void FlashCardComponent::EndShowText() {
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
    // Without a picture the image node is hidden, and there is no native size to take.
    cardImage->SetActive(cardImage->sprite != nullptr);
    if (cardImage->sprite) cardImage->SetNativeSize();
}

// The bounds are inclusive: 5 characters give 330, 6 give 280, 7 give 250 and 21 give 180.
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
    cardText->fontSize = FontSizeFor(textLength);
}

void FlashCardComponent::OnClickListen() {
    // A card that has never been the centre card has no word to speak.
    if (cardDataIndex >= 0) ON_PLAY_WORD_SOUND(cardDataIndex);
}
