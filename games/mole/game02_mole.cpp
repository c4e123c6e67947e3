/*
 * Moves a mole's body between hole and raised position and keeps its sign, eyes and tap state in
 * step. Show and Hide schedule each other when they complete, so one Show starts a cycle that runs
 * until Stop, ShowExample or Initialize kills the tween. isReturnedExample marks a mole that must
 * ask for a new word as it next rises.
 */
#include "games/mole/game02_mole.h"

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "games/mole/game02_example_banner.h"

void Game02Mole::SetEyes(bool blink) {
    if (normalEye) normalEye->SetActive(!blink);
    if (blinkEye) blinkEye->SetActive(blink);
}

void Game02Mole::Initialize(int index) {
    moleIndex = index;
    if (!bodyGroup) {
        engine::Logger::Log("body is null");
        return;
    }
    // Killed first, or a running tween would move the body away from its resting place again.
    engine::Tweens::Kill(bodyGroup);
    bodyGroup->localPosition = initPositionVector;
    SetEyes(false);
    if (armsGroup) armsGroup->SetActive(false);
    isShow = false;
    isShowExample = false;
}

void Game02Mole::Show(float delay) {
    if (!bodyGroup) return;
    engine::Tweens::MoveLocal(bodyGroup, targetPositionVector, MOVE_SECONDS)
        .Delay(delay)
        .Ease(engine::Ease::InOutQuart)
        .OnStart([this] {
            // The first rise after a deal keeps the word it was given; only a mole that has been
            // down asks for another.
            if (!isReturnedExample) return;
            START_SHOW_MOLE(this);
            isReturnedExample = false;
            SetEyes(true);
        })
        .OnComplete([this] {
            if (armsGroup) armsGroup->SetActive(true);
            isShow = true;
            // Up for 1 or 2 seconds; the upper bound is excluded.
            Hide(static_cast<float>(engine::Random::Shared().Range(1, 3)));
        });
}

void Game02Mole::Hide(float delay) {
    if (!bodyGroup) return;
    engine::Tweens::MoveLocal(bodyGroup, initPositionVector, MOVE_SECONDS)
        .Delay(delay)
        .Ease(engine::Ease::InOutQuart)
        .OnStart([this] {
            if (armsGroup) armsGroup->SetActive(false);
            isShow = false;
            SetEyes(false);
        })
        .OnComplete([this] {
            END_HIDE_MOLE(this);
            isReturnedExample = true;
            Show(static_cast<float>(engine::Random::Shared().Range(3, 5)));
        });
}

void Game02Mole::Stop() {
    // Cleared at once, so a tap during the descent doesn't count.
    isShow = false;
    isReturnedExample = false;
    if (armsGroup) armsGroup->SetActive(false);
    SetEyes(false);
    if (!bodyGroup) return;
    engine::Tweens::Kill(bodyGroup);
    // Without an OnComplete, this descent ends the cycle; the mole stays down until the next Show.
    engine::Tweens::MoveLocal(bodyGroup, initPositionVector, STOP_SECONDS).Ease(engine::Ease::InOutQuart);
}

void Game02Mole::ShowExample() {
    if (!bodyGroup) return;
    // Also drops the pending Hide, so the mole stays up with the answer.
    engine::Tweens::Kill(bodyGroup);
    bodyGroup->localPosition = targetPositionVector;
    if (armsGroup) armsGroup->SetActive(true);
    SetEyes(true);
    isShow = true;
    isShowExample = true;
}

void Game02Mole::Shake() {
    if (!bodyGroup) return;
    // Goes from 18 to 8 and back, 0.1 seconds each way, then is set exactly to the raised
    // position.
    engine::Tweens::MoveLocalY(bodyGroup, SHAKE_Y, SHAKE_SECONDS)
        .Ease(engine::Ease::InQuart)
        .Loops(2, engine::LoopType::Yoyo)
        .OnComplete([this] { bodyGroup->localPosition = targetPositionVector; });
}

void Game02Mole::OnPointerClick(const engine::PointerEvent&) {
    if (isShow) ON_TOUCH_MOLE(this);
}

void Game02Mole::SetExampleText(const std::string& word) {
    if (exampleBanner) exampleBanner->SetWordText(word);
}

const std::string& Game02Mole::GetExample() const {
    static const std::string none;
    return exampleBanner ? exampleBanner->Word() : none;
}

void Game02Mole::Remove() {
    // The handlers hold a pointer to the game, so they are dropped before the node is destroyed.
    ON_TOUCH_MOLE = nullptr;
    START_SHOW_MOLE = nullptr;
    END_HIDE_MOLE = nullptr;
    Destroy();
}
