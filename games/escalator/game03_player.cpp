/*
 * Moves the character through one question: drive in, wait for a tap, ride a path leg by leg,
 * report the side. Each tween's completion starts the next stage, so killing moveTween stops the
 * whole chain. The isPlaying flag of Game03Main is shared: arrival sets it, and a tap is taken
 * only while it is set.
 */
#include "games/escalator/game03_player.h"

#include "games/escalator/game03_main.h"
#include "games/escalator/game03_question_box.h"
#include "model/ebook_utils.h"
#include "model/sound_constants.h"
#include "shell/tobalo_application.h"

void Game03Player::Initialize() {
    initPositionVector = {
        0, -100 - EbookUtils::GetOutScreenHeightPositionForGame03(TobaloApplication::matchWidthOrHeight)};
    leftPath = {{{0, -514}, {-456, -526}, {-456, -365}, {-456, -140}}};
    rightPath = {{{0, -514}, {456, -526}, {456, -330}, {456, -690}}};
    PlaceAtInit();
    questionBox->SetActive(false);
    SetSortingOrder(FRONT_ORDER);
    pathIndex = 0;
    SetCharAnimationState(STATE_BACK);
    selectBtn.clear();
}

// Tweens are killed first, since a running one would move the character off again.
void Game03Player::PlaceAtInit() {
    moveTween.Kill();
    scaleTween.Kill();
    localPosition = initPositionVector;
    localRotation = 0;
    localScale = {1, 1};
}

void Game03Player::GoToStartPosition() {
    gameGrp->PlayLoopEffectSound(SoundConstants::CAR_STANDBY);
    moveTween.Kill();
    moveTween = engine::Tweens::MoveLocal(this, startPositionVector, DRIVE_IN_SECONDS)
                    .Ease(engine::Ease::OutQuad)
                    .OnComplete([this] { OnCompleteStartPosition(); });
}

void Game03Player::OnCompleteStartPosition() {
    gameGrp->isPlaying = true;
    gameGrp->ShowExam();
    SetCharAnimationState(STATE_IDLE);
}

void Game03Player::OnClickLeftButton() {
    if (!gameGrp->isPlaying) return;
    selectBtn = "L";
    TurnLeft();
    gameGrp->isPlaying = false;
}

void Game03Player::OnClickRightButton() {
    if (!gameGrp->isPlaying) return;
    selectBtn = "R";
    TurnRight();
    gameGrp->isPlaying = false;
}

void Game03Player::TurnLeft() {
    path = &leftPath;
    Ride();
}

void Game03Player::TurnRight() {
    path = &rightPath;
    Ride();
}

void Game03Player::Ride() {
    pathIndex = 0;
    SetCharAnimationState(STATE_BACK);
    gameGrp->StopLoopEffectSound(SoundConstants::CAR_STANDBY);
    gameGrp->PlayEffectSound(SoundConstants::CAR_GONE);
    questionBox->SetActive(false);
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(this, RIDE_SCALE, RIDE_SCALE_SECONDS).Ease(engine::Ease::InOutQuad);
    MoveToPathPoint();
}

// Starts one leg; its completion raises pathIndex and calls this again until the path is done.
// LEG_SECONDS is read with the same index as the path.
void Game03Player::MoveToPathPoint() {
    const size_t at = static_cast<size_t>(pathIndex);
    moveTween.Kill();
    moveTween = engine::Tweens::MoveLocal(this, (*path)[at], LEG_SECONDS[at])
                    .Ease(engine::Ease::InOutQuad)
                    .OnComplete([this] { OnCompleteMovement(); });
}

void Game03Player::OnCompleteMovement() {
    ++pathIndex;
    if (pathIndex < maxPathIndex) {
        // The right path sinks behind the scene's front piece on its last leg.
        if (path == &rightPath && pathIndex == maxPathIndex - 1) SetSortingOrder(BEHIND_ORDER);
        MoveToPathPoint();
        return;
    }
    // Resets place and scale before judging, because after a right answer GoToStartPosition drives
    // in from wherever the character stands.
    PlaceAtInit();
    questionBox->SetActive(false);
    gameGrp->chkDap(selectBtn);
    SetSortingOrder(FRONT_ORDER);
}

void Game03Player::Rest() {
    PlaceAtInit();
    // Must follow PlaceAtInit, which kills moveTween and would cancel this drive-in.
    GoToStartPosition();
    SetSortingOrder(FRONT_ORDER);
    SetCharAnimationState(STATE_BACK);
}

void Game03Player::SetCharAnimationState(int state) {
    charAnimator->SetInteger("state", state);
    // Without this stop, the reset of an earlier state could clear the new one too soon.
    StopRoutine(stateRoutine);
    stateRoutine = StartRoutine(CoResetState());
}

engine::Routine Game03Player::CoResetState() {
    co_await engine::Seconds(STATE_SECONDS);
    charAnimator->SetInteger("state", STATE_NONE);
}

// The order takes effect through the parent layer: FRONT_ORDER and above go to the front layer,
// lower values to the back one.
void Game03Player::SetSortingOrder(int order) {
    sortingOrder = order;
    engine::UINode* layer = order >= FRONT_ORDER ? frontLayer : backLayer;
    if (Parent() != layer) SetParent(layer);
}

void Game03Player::OnDisable() {
    if (!gameGrp) return;
    gameGrp->StopLoopEffectSound(SoundConstants::CAR_STANDBY);
    moveTween.Kill();
    scaleTween.Kill();
    stateRoutine = {};
}
