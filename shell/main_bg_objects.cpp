/*
 * Moves the background's balloons and clouds with back-and-forth tweens. Awake records where the
 * objects rest, Move starts the tweens using those positions, and Stop kills the tweens and puts
 * the objects back. Awake therefore has to run before Move or Stop.
 */
#include "shell/main_bg_objects.h"

#include "engine/core/random.h"
#include "engine/core/tween.h"

namespace Tweens = engine::Tweens;

namespace {

// Where an anchored position lies in the node's local space under the current layout.
engine::Vec2 LocalOf(const engine::UINode* node, engine::Vec2 anchored) {
    // The difference between local and anchored position is the layout's offset. With local y 300
    // at anchored y 100 it is 200, so anchored 112 lies at local 312.
    return node->localPosition - node->AnchoredPosition() + anchored;
}

// The target is measured from the recorded rest position, not from where the balloon is now, so an
// earlier displacement does not shift it.
void Bob(engine::UINode* balloon, engine::Vec2 rest, float offset, float seconds) {
    Tweens::MoveLocalY(balloon, LocalOf(balloon, rest).y + offset, seconds)
        .Ease(engine::Ease::InOutQuad)
        .Loops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void MainBgObjects::Awake() {
    InitializeAirballoons();
    InitializeClouds();
}

void MainBgObjects::InitializeAirballoons() {
    // Anchored positions are recorded because local ones depend on the layout; LocalOf converts
    // them when a tween starts.
    blueAirballoonInitPosition = blueAirballoon->AnchoredPosition();
    greenAirballoonInitPosition = greenAirballoon->AnchoredPosition();
    yellowAirballoonInitPosition = yellowAirballoon->AnchoredPosition();
}

void MainBgObjects::InitializeClouds() {
    cloud01InitPosition = cloud01->AnchoredPosition();
    cloud02InitPosition = cloud02->AnchoredPosition();
}

void MainBgObjects::Move() {
    SetActive(true);
    MoveAirballoons();
    MoveClouds();
}

void MainBgObjects::MoveAirballoons() {
    Bob(blueAirballoon, blueAirballoonInitPosition, 12, 1.2f);
    Bob(greenAirballoon, greenAirballoonInitPosition, 10, 1.0f);
    Bob(yellowAirballoon, yellowAirballoonInitPosition, 15, 1.5f);
}

void MainBgObjects::MoveClouds() {
    // The target is the mirrored x: a cloud resting at -700 drifts to 700 in 60 seconds and then
    // back. Only x is taken from the result, so the 0 for y has no effect.
    Tweens::MoveLocalX(cloud01, LocalOf(cloud01, {-cloud01InitPosition.x, 0}).x, 60)
        .Loops(-1, engine::LoopType::Yoyo)
        .OnStepComplete([this] { OnCompleteMoveCloud01(); });
    Tweens::MoveLocalX(cloud02, LocalOf(cloud02, {-cloud02InitPosition.x, 0}).x, 50)
        .Loops(-1, engine::LoopType::Yoyo)
        .OnStepComplete([this] { OnCompleteMoveCloud02(); });
}

void MainBgObjects::OnCompleteMoveCloud01() {
    StepCloudVertically(cloud01);
}

void MainBgObjects::OnCompleteMoveCloud02() {
    StepCloudVertically(cloud02);
}

void MainBgObjects::StepCloudVertically(engine::Node* cloud) {
    int step = cloudTargetYRanges[static_cast<size_t>(engine::Random::Shared().Range(0, 4))];
    // Changes y alone and leaves x to the running tween. The steps add up from one crossing to the
    // next until Stop restores the height.
    cloud->localPosition.y += static_cast<float>(step);
}

void MainBgObjects::Stop() {
    engine::Node* objects[] = {blueAirballoon, greenAirballoon, yellowAirballoon, cloud01, cloud02};
    // Tweens end before the positions are restored, or a running one would carry its object away
    // again.
    for (engine::Node* object : objects) Tweens::Kill(object);
    blueAirballoon->SetAnchoredPosition(blueAirballoonInitPosition);
    greenAirballoon->SetAnchoredPosition(greenAirballoonInitPosition);
    yellowAirballoon->SetAnchoredPosition(yellowAirballoonInitPosition);
    cloud01->SetAnchoredPosition(cloud01InitPosition);
    cloud02->SetAnchoredPosition(cloud02InitPosition);
    SetActive(false);
}
