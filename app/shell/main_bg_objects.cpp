/*
 * Animates the menu background: three balloons bob up and down and two clouds drift sideways until
 * told to stop. Awake records the authored positions, Move starts endless tweens aimed from those
 * records, and Stop kills the tweens and writes the records back. Move and Stop both read the
 * records, so Awake has to run before either.
 */
#include "app/shell/main_bg_objects.h"

#include "engine/core/random.h"
#include "engine/core/tween.h"

namespace Tweens = engine::Tweens;

namespace {

// The target is absolute, taken from the recorded rest height, and Yoyo plays the move backwards
// on every second loop. A balloon resting at 200 with offset 12 and 1.2 seconds rises to 212, then
// takes another 1.2 seconds to come back.
void Bob(engine::Node* balloon, engine::Vec2 rest, float offset, float seconds) {
    Tweens::MoveLocalY(balloon, rest.y + offset, seconds)
        .Ease(engine::Ease::InOutQuad)
        .Loops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void MainBgObjects::Awake() {
    InitializeAirballoons();
    InitializeClouds();
}

void MainBgObjects::InitializeAirballoons() {
    blueAirballoonInitPosition = blueAirballoon->localPosition;
    greenAirballoonInitPosition = greenAirballoon->localPosition;
    yellowAirballoonInitPosition = yellowAirballoon->localPosition;
}

void MainBgObjects::InitializeClouds() {
    cloud01InitPosition = cloud01->localPosition;
    cloud02InitPosition = cloud02->localPosition;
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

// Each cloud heads for the mirror image of its recorded x: one recorded at 300 reaches -300 after
// a full pass, then returns. The end of a pass, in either direction, also shifts its height.
void MainBgObjects::MoveClouds() {
    Tweens::MoveLocalX(cloud01, -cloud01InitPosition.x, 60)
        .Loops(-1, engine::LoopType::Yoyo)
        .OnStepComplete([this] { OnCompleteMoveCloud01(); });
    Tweens::MoveLocalX(cloud02, -cloud02InitPosition.x, 50)
        .Loops(-1, engine::LoopType::Yoyo)
        .OnStepComplete([this] { OnCompleteMoveCloud02(); });
}

void MainBgObjects::OnCompleteMoveCloud01() {
    StepCloudVertically(cloud01);
}

void MainBgObjects::OnCompleteMoveCloud02() {
    StepCloudVertically(cloud02);
}

// Steps add up on the current height, which the x tweens leave alone, until Stop restores the
// recorded one.
void MainBgObjects::StepCloudVertically(engine::Node* cloud) {
    int step = cloudTargetYRanges[static_cast<size_t>(engine::Random::Shared().Range(0, 4))];
    cloud->localPosition.y += static_cast<float>(step);
}

void MainBgObjects::Stop() {
    engine::Node* objects[] = {blueAirballoon, greenAirballoon, yellowAirballoon, cloud01, cloud02};
    // The tweens go first, because one still running would move its object off the restored
    // position on a later frame.
    for (engine::Node* object : objects) Tweens::Kill(object);
    blueAirballoon->localPosition = blueAirballoonInitPosition;
    greenAirballoon->localPosition = greenAirballoonInitPosition;
    yellowAirballoon->localPosition = yellowAirballoonInitPosition;
    cloud01->localPosition = cloud01InitPosition;
    cloud02->localPosition = cloud02InitPosition;
    SetActive(false);
}
