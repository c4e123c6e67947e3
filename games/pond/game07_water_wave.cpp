/*
 * Walks the whole tree under bgGroup once, on Awake, and gives each Animator found at any depth
 * its own random speed from the MIN_SPEED to MAX_SPEED range.
 */
#include "games/pond/game07_water_wave.h"

#include "engine/core/random.h"
#include "engine/world/animator.h"

namespace {

void SetSpeeds(engine::Node* node) {
    for (const auto& child : node->Children()) {
        if (auto* animator = dynamic_cast<engine::Animator*>(child.get())) {
            animator->speed =
                engine::Random::Shared().Range(Game07WaterWave::MIN_SPEED, Game07WaterWave::MAX_SPEED);
        }
        SetSpeeds(child.get());
    }
}

}  // namespace

void Game07WaterWave::Awake() {
    if (bgGroup) SetSpeeds(bgGroup);
}
