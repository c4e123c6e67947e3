// Test support: a fresh virtual clock and one core frame in the platform's order.
#pragma once

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine::testkit {

inline void ResetCore() {
    RoutineScheduler::Main().StopAll();
    TweenManager::Main().KillAll();
    Node::FlushDestroyed();
    Time::UseVirtual(true);
    Time::Reset();
}

// Update -> routines -> tweens -> (draw) -> end-of-frame routines -> deferred destroys.
inline void RunFrame(Node* root) {
    Time::BeginFrame();
    if (root) root->UpdateTree();
    RoutineScheduler::Main().ResumeFrame();
    TweenManager::Main().Step(Time::DeltaTime());
    RoutineScheduler::Main().ResumeEndOfFrame();
    Node::FlushDestroyed();
}

}  // namespace engine::testkit
