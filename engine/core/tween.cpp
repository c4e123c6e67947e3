/*
 * Keeps tweens in reusable slots and moves the active ones forward on each Step, writing eased
 * values to a node property or a callback. A handle holds a slot number and a generation, so it
 * finds nothing once its tween has been retired. Create lists a slot in active_, Advance plays it,
 * Retire marks it dead, and Compact later moves it to free_. Compact waits until no Step is
 * running, because callbacks may create and kill tweens during a pass. Create and Retire must stay
 * balanced, as they keep the target's tweenCount_.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/logger.h"
#include "engine/core/node.h"

namespace engine {
namespace {

// Float steps of 1/60 s add up to a hair under the duration; such a pass has ended.
constexpr double kEndEpsilon = 1e-5;

}  // namespace

detail::TweenData* Tween::Data() const {
    return TweenManager::Main().Find(slot_, generation_);
}

Tween& Tween::Delay(float seconds) {
    // Ignored once the tween has started, since its start value has been read by then.
    if (auto* d = Data(); d && !d->started) d->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::Ease(engine::Ease ease) {
    if (auto* d = Data()) d->ease = ease;
    return *this;
}

Tween& Tween::Loops(int loops, LoopType type) {
    if (auto* d = Data()) {
        // -3 becomes -1 and 0 becomes 1. Advance takes a negative count as endless.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::OnStart(Callback<> callback) {
    if (auto* d = Data()) d->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback<> callback) {
    if (auto* d = Data()) d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback<> callback) {
    if (auto* d = Data()) d->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (auto* d = Data()) d->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* d = Data()) d->paused = false;
    return *this;
}

void Tween::Kill() {
    // The dead slot stays in active_ until the next Compact, which lets a callback kill a tween
    // while Step walks the list.
    if (auto* d = Data()) TweenManager::Main().Retire(*d);
}

bool Tween::IsActive() const {
    return Data() != nullptr;
}

bool Tween::IsPlaying() const {
    auto* d = Data();
    // A tween still waiting out its delay counts as playing.
    return d && !d->paused;
}

TweenManager& TweenManager::Main() {
    static TweenManager manager;
    return manager;
}

detail::TweenData* TweenManager::Find(uint32_t slot, uint32_t generation) {
    // Generation 0 belongs to default-made handles; no slot ever carries it.
    if (generation == 0 || slot >= slots_.size()) return nullptr;
    detail::TweenData& d = slots_[slot];
    return d.live && d.generation == generation ? &d : nullptr;
}

Tween TweenManager::Create(Node* target, TweenProperty property, Vec2 from, Vec2 to, float seconds) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    detail::TweenData& d = slots_[slot];
    d.target = target;
    d.property = property;
    d.from = from;
    d.to = to;
    d.duration = std::max(0.0f, seconds);
    // The callbacks need no reset: a new slot has empty ones and Retire emptied those of a reused
    // slot. The generation must stay as Retire left it, or old handles would match again.
    d.delayLeft = 0;
    d.elapsed = 0;
    d.ease = engine::Ease::Linear;
    d.loopType = LoopType::Restart;
    d.loops = 1;
    d.completedLoops = 0;
    d.live = true;
    d.started = false;
    d.paused = false;
    if (target) ++target->tweenCount_;
    active_.push_back(slot);
    return Tween(slot, d.generation);
}

Tween TweenManager::To(Node* target, TweenProperty property, Vec2 to, float seconds) {
    if (!target || !property.get || !property.set) {
        Logger::Error("Tween not created: no target node or property");
        return {};
    }
    // The start value is a placeholder; Advance overwrites it through property.get when the tween
    // starts.
    return Create(target, property, {}, to, seconds);
}

Tween TweenManager::Value(float from, float to, float seconds, Callback<float> onValue, Node* target) {
    // With an empty property, Advance keeps the given start value and Apply reports to onValue.
    // The target serves for killing alone.
    Tween tween = Create(target, {}, {from, 0}, {to, 0}, seconds);
    slots_[tween.slot_].onValue = std::move(onValue);
    return tween;
}

void TweenManager::Retire(detail::TweenData& d) {
    // KillAll can meet slots that are already dead; a second pass through here would lower
    // tweenCount_ twice.
    if (!d.live) return;
    d.live = false;
    // Makes existing handles stale at once. On overflow it skips 0, the mark of an empty handle.
    if (++d.generation == 0) d.generation = 1;
    if (d.target) --d.target->tweenCount_;
    d.target = nullptr;
    // Drop what the callbacks captured now rather than at the slot's next use.
    d.onValue.Reset();
    d.onStart.Reset();
    d.onComplete.Reset();
    d.onStepComplete.Reset();
}

int TweenManager::Kill(Node* target) {
    int killed = 0;
    if (!target || target->tweenCount_ == 0) return 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::TweenData& d = slots_[active_[i]];
        if (d.live && d.target == target) {
            Retire(d);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    for (size_t i = 0; i < active_.size(); ++i) Retire(slots_[active_[i]]);
    // Inside a callback this does nothing, and the running Step compacts when it ends.
    Compact();
}

bool TweenManager::IsTweening(const Node* target) {
    return target && target->tweenCount_ > 0;
}

size_t TweenManager::ActiveCount() const {
    // active_ may still list dead slots, so its size would be too high.
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [this](uint32_t slot) { return slots_[slot].live; }));
}

double TweenManager::NextDueIn() const {
    double due = std::numeric_limits<double>::infinity();
    for (uint32_t slot : active_) {
        const detail::TweenData& d = slots_[slot];
        if (!d.live || d.paused) continue;
        // With 0.5 s and 0.2 s of delay left on two tweens the result is 0.2; one without a delay
        // makes it 0.
        due = std::min(due, static_cast<double>(std::max(d.delayLeft, 0.0f)));
    }
    return due;
}

void TweenManager::Step(float deltaTime) {
    // A depth and not a flag: if a callback calls Step, the inner call must not compact the list
    // the outer loop is walking.
    ++passDepth_;
    // Tweens created by callbacks during this pass start on the next one.
    const size_t count = active_.size();
    // active_ is indexed afresh on each turn because a callback may grow it and move its storage.
    for (size_t i = 0; i < count; ++i) Advance(slots_[active_[i]], deltaTime);
    --passDepth_;
    Compact();
}

namespace {

void Apply(detail::TweenData& d, float progress) {
    Vec2 value = Vec2::Lerp(d.from, d.to, Evaluate(d.ease, progress));
    if (d.property.set) {
        // To refuses a null target, so a tween with a setter has one.
        d.property.set(*d.target, value);
    } else {
        d.onValue(value.x);
    }
}

// Yoyo plays every second pass backwards, ease included.
bool Backward(const detail::TweenData& d) {
    // Pass 0 runs forwards, pass 1 backwards, pass 2 forwards again.
    return d.loopType == LoopType::Yoyo && d.completedLoops % 2 == 1;
}

}  // namespace

void TweenManager::Advance(detail::TweenData& d, float deltaTime) {
    if (!d.live || d.paused) return;
    const uint32_t generation = d.generation;
    auto killedByCallback = [&] { return !d.live || d.generation != generation; };
    double step = deltaTime;
    if (d.delayLeft > 0) {
        d.delayLeft -= deltaTime;
        if (d.delayLeft > 0) return;
        // Time beyond the delay goes to the tween: with 0.1 s of delay left, a step of 0.2 s plays
        // 0.1 s.
        step = -d.delayLeft;
        d.delayLeft = 0;
    }
    if (!d.started) {
        d.started = true;
        if (d.property.get) d.from = d.property.get(*d.target);
        d.onStart();
        if (killedByCallback()) return;
    }
    d.elapsed += step;
    // One long step can finish several passes: with a duration of 0.25 s and endless loops, 0.6 s
    // ends two and leaves 0.1 s, a progress of 0.4.
    while (d.duration <= 0 || d.elapsed + kEndEpsilon >= d.duration) {
        // Lands exactly on the end value, whatever rounding has gathered in elapsed.
        Apply(d, Backward(d) ? 0.0f : 1.0f);
        ++d.completedLoops;
        d.onStepComplete();
        if (killedByCallback()) return;
        // A zero duration ends after one pass even when endless, or this loop would never exit.
        if (d.duration <= 0 || (d.loops >= 0 && d.completedLoops >= d.loops)) {
            // Copied because Retire clears it, and called after Retire so that the callback finds
            // this tween finished and may start another on the same node.
            Callback<> onComplete = d.onComplete;
            Retire(d);
            onComplete();
            return;
        }
        // The tolerance can end a pass slightly early, which would leave a negative remainder.
        d.elapsed = std::max(0.0, d.elapsed - d.duration);
    }
    // Zero durations have returned above, so this never divides by zero.
    float progress = static_cast<float>(d.elapsed / d.duration);
    Apply(d, Backward(d) ? 1 - progress : progress);
}

void TweenManager::Compact() {
    if (passDepth_ > 0) return;
    // Each entry is tested once, so a dead slot enters free_ once. The survivors keep their order,
    // and with it the order in which they advance.
    auto end = std::remove_if(active_.begin(), active_.end(), [this](uint32_t slot) {
        if (slots_[slot].live) return false;
        free_.push_back(slot);
        return true;
    });
    active_.erase(end, active_.end());
}

namespace Tweens {
namespace {

constexpr TweenProperty kLocalPosition{[](const Node& n) { return n.localPosition; },
                                       [](Node& n, Vec2 v) { n.localPosition = v; }};
constexpr TweenProperty kLocalX{[](const Node& n) {
                                    return Vec2{n.localPosition.x, 0};
                                },
                                [](Node& n, Vec2 v) { n.localPosition.x = v.x; }};
// The y coordinate travels in x of the Vec2, matching the {to, 0} that MoveLocalY passes. Touching
// one axis lets an X and a Y tween run on a node together.
constexpr TweenProperty kLocalY{[](const Node& n) {
                                    return Vec2{n.localPosition.y, 0};
                                },
                                [](Node& n, Vec2 v) { n.localPosition.y = v.x; }};
constexpr TweenProperty kWorldPosition{[](const Node& n) { return n.WorldPosition(); },
                                       [](Node& n, Vec2 v) { n.SetWorldPosition(v); }};
constexpr TweenProperty kRotation{[](const Node& n) {
                                      return Vec2{n.localRotation, 0};
                                  },
                                  [](Node& n, Vec2 v) { n.localRotation = v.x; }};
constexpr TweenProperty kRotationY{[](const Node& n) {
                                       return Vec2{n.localRotationY, 0};
                                   },
                                   [](Node& n, Vec2 v) { n.localRotationY = v.x; }};
constexpr TweenProperty kScale{[](const Node& n) { return n.localScale; },
                               [](Node& n, Vec2 v) { n.localScale = v; }};
// Goes through the node's virtual methods, so a subclass decides what its opacity is.
constexpr TweenProperty kOpacity{[](const Node& n) {
                                     return Vec2{n.Opacity(), 0};
                                 },
                                 [](Node& n, Vec2 v) { n.SetOpacity(v.x); }};

}  // namespace

Tween MoveLocal(Node* node, Vec2 to, float seconds) {
    return To(node, kLocalPosition, to, seconds);
}
Tween MoveLocalX(Node* node, float to, float seconds) {
    return To(node, kLocalX, {to, 0}, seconds);
}
Tween MoveLocalY(Node* node, float to, float seconds) {
    return To(node, kLocalY, {to, 0}, seconds);
}
Tween MoveWorld(Node* node, Vec2 to, float seconds) {
    return To(node, kWorldPosition, to, seconds);
}
Tween Rotate(Node* node, float toDegrees, float seconds) {
    return To(node, kRotation, {toDegrees, 0}, seconds);
}
Tween RotateY(Node* node, float toDegrees, float seconds) {
    return To(node, kRotationY, {toDegrees, 0}, seconds);
}
Tween Scale(Node* node, Vec2 to, float seconds) {
    return To(node, kScale, to, seconds);
}
Tween Scale(Node* node, float to, float seconds) {
    return To(node, kScale, {to, to}, seconds);
}
Tween Fade(Node* node, float to, float seconds) {
    return To(node, kOpacity, {to, 0}, seconds);
}

Tween Value(float from, float to, float seconds, Callback<float> onValue, Node* target) {
    // Without a target the tween can be killed through its handle or by KillAll, not by
    // Kill(target).
    return TweenManager::Main().Value(from, to, seconds, std::move(onValue), target);
}

Tween To(Node* node, TweenProperty property, Vec2 to, float seconds) {
    return TweenManager::Main().To(node, property, to, seconds);
}

int Kill(Node* target) {
    return TweenManager::Main().Kill(target);
}

}  // namespace Tweens
}  // namespace engine
