// Tweens: small fluent animations of a node's properties, stepped by the frame loop.
//
//   Tweens::MoveLocalY(balloon, restY + 12, 1.2f).Ease(Ease::InOutQuad).Loops(-1, LoopType::Yoyo);
//   Tweens::Fade(cover, 0.2f, 0.3f).Ease(Ease::InCirc).OnComplete([this] { ... });
//
// The start value is read when the tween starts (after its delay). Tweens bound to a node die
// with it. Loops(n) counts passes: Loops(2, Yoyo) goes there and back; -1 repeats without end.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/ease.h"
#include "engine/core/math.h"

namespace engine {

class Node;

enum class LoopType { Restart, Yoyo };

// What a tween drives: reads and writes one property of its target (one-value properties use x).
struct TweenProperty {
    Vec2 (*get)(const Node&) = nullptr;
    void (*set)(Node&, Vec2) = nullptr;
};

namespace detail {

struct TweenData {
    Node* target = nullptr;
    TweenProperty property;
    Callback<float> onValue;  // plain value tweens
    Callback<> onStart, onComplete, onStepComplete;
    Vec2 from, to;
    float duration = 0;
    float delayLeft = 0;
    double elapsed = 0;
    engine::Ease ease = engine::Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int completedLoops = 0;
    uint32_t generation = 1;
    bool live = false;
    bool started = false;
    bool paused = false;
};

}  // namespace detail

// A handle to one tween; calls on a finished or killed tween do nothing.
class Tween {
public:
    Tween() = default;

    Tween& Delay(float seconds);
    Tween& Ease(engine::Ease ease);
    // loops: number of passes (0 and 1: once), -1: endless.
    Tween& Loops(int loops, LoopType type = LoopType::Restart);
    Tween& OnStart(Callback<> callback);
    // Once, when the last pass ends (never for endless tweens).
    Tween& OnComplete(Callback<> callback);
    // At the end of every pass.
    Tween& OnStepComplete(Callback<> callback);
    Tween& Pause();
    Tween& Play();
    void Kill();

    bool IsActive() const;
    bool IsPlaying() const;

private:
    friend class TweenManager;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    detail::TweenData* Data() const;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class TweenManager {
public:
    static TweenManager& Main();

    Tween To(Node* target, TweenProperty property, Vec2 to, float seconds);
    Tween Value(float from, float to, float seconds, Callback<float> onValue, Node* target);
    // Kills every tween bound to target; returns how many.
    int Kill(Node* target);
    void KillAll();
    static bool IsTweening(const Node* target);

    // Advances every playing tween; the frame loop calls it once a frame. Uses no heap.
    void Step(float deltaTime);
    size_t ActiveCount() const;
    // Seconds until a tween needs a step: 0 while one plays, its delay while all wait; infinity
    // when none plays (a window's loop sleeps meanwhile).
    double NextDueIn() const;

private:
    friend class Tween;
    Tween Create(Node* target, TweenProperty property, Vec2 from, Vec2 to, float seconds);
    void Advance(detail::TweenData& tween, float deltaTime);
    void Retire(detail::TweenData& tween);
    void Compact();
    detail::TweenData* Find(uint32_t slot, uint32_t generation);

    std::deque<detail::TweenData> slots_;  // a deque: references stay valid while it grows
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;
    int passDepth_ = 0;
};

// The tween vocabulary the app uses. Rotation in degrees; opacity through Node::SetOpacity.
namespace Tweens {
Tween MoveLocal(Node* node, Vec2 to, float seconds);
Tween MoveLocalX(Node* node, float to, float seconds);
Tween MoveLocalY(Node* node, float to, float seconds);
Tween MoveWorld(Node* node, Vec2 to, float seconds);
Tween Rotate(Node* node, float toDegrees, float seconds);
// About the vertical axis (Node::localRotationY).
Tween RotateY(Node* node, float toDegrees, float seconds);
Tween Scale(Node* node, Vec2 to, float seconds);
Tween Scale(Node* node, float to, float seconds);
Tween Fade(Node* node, float to, float seconds);
// A plain value from -> to; onValue gets each step's value. A target makes it killable with
// the node (and by Kill(target)).
Tween Value(float from, float to, float seconds, Callback<float> onValue, Node* target = nullptr);
// Any other property (the UI's anchored position, a colour channel, ...).
Tween To(Node* node, TweenProperty property, Vec2 to, float seconds);
int Kill(Node* target);
}  // namespace Tweens

}  // namespace engine
