/*
 * Keeps one current state and the time spent in it, and derives the picture to show from that
 * time. Advance adds the scaled time, shows the frame it falls on, then looks for a transition.
 * The default state, Play and transitions all go through Enter, which restarts the clock and shows
 * the first frame at once. Parameters only matter when transitions are tested, so setting one has
 * no effect until the next Advance.
 */
#include "engine/world/animator.h"

#include <cmath>

#include "engine/core/logger.h"
#include "engine/core/time.h"
#include "engine/world/sprite_renderer.h"

namespace engine {

void Animator::AddState(AnimationState state) {
    states_.push_back(std::move(state));
    // OnEnable does nothing while there are no states, so a node that is already active enters its
    // first state here. Later additions find current_ set and leave playback alone.
    if (current_ < 0 && ActiveInHierarchy()) Enter(0);
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Animator::SetParameter(std::string_view name, int value) {
    for (Parameter& p : parameters_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    parameters_.push_back({std::string(name), value});
}

void Animator::SetInteger(std::string_view parameter, int value) {
    SetParameter(parameter, value);
}

int Animator::GetInteger(std::string_view parameter) const {
    const Parameter* p = FindParameter(parameter);
    return p ? p->value : 0;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    SetParameter(parameter, value ? 1 : 0);
}

bool Animator::GetBool(std::string_view parameter) const {
    return GetInteger(parameter) != 0;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::Play(std::string_view stateName) {
    int index = FindState(stateName);
    if (index < 0) {
        Logger::Error("Animator '" + name + "' has no state '" + std::string(stateName) + "'");
        return false;
    }
    Enter(index);
    return true;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationState& state = states_[static_cast<size_t>(current_)];
    // Avoids a division by zero. Such a state never counts as ended, so a transition that waits
    // for its end never fires.
    if (state.frames.empty() || state.framesPerSecond <= 0) return 0;
    // Three frames at 10 per second after 0.15 s: 0.15 * 10 / 3 = 0.5.
    return static_cast<float>(stateTime_ * state.framesPerSecond / static_cast<double>(state.frames.size()));
}

bool Animator::StateEnded() const {
    return NormalizedTime() >= 1;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    int value = GetInteger(c.parameter);
    switch (c.mode) {
        case AnimatorCondition::Equals:
            return value == c.value;
        case AnimatorCondition::NotEquals:
            return value != c.value;
        case AnimatorCondition::Greater:
            return value > c.value;
        case AnimatorCondition::Less:
            return value < c.value;
        case AnimatorCondition::IsTrue:
            return value != 0;
        case AnimatorCondition::IsFalse:
            return value == 0;
    }
    return false;
}

void Animator::Enter(int stateIndex) {
    current_ = stateIndex;
    stateTime_ = 0;
    // No real index equals -1, so ShowFrame delivers the frame even if the previous state was
    // showing the same index. A state without frames keeps -1 and leaves the old sprite in place.
    frameIndex_ = -1;
    ShowFrame();
    ON_STATE_ENTER(states_[static_cast<size_t>(stateIndex)].name);
}

void Animator::ShowFrame() {
    const AnimationState& state = states_[static_cast<size_t>(current_)];
    if (state.frames.empty()) return;
    const int count = static_cast<int>(state.frames.size());
    // The small addition absorbs rounding in the summed time: 2.9999999 counts as frame 3, not 2.
    int index = static_cast<int>(std::floor(stateTime_ * state.framesPerSecond + 1e-6));
    // With three frames, index 5 wraps to 2 when looping at 5 % 3; index 7 wraps to 1, but without
    // looping stays on the last frame, 2.
    index = state.loop ? index % count : std::min(index, count - 1);
    // ON_FRAME and the sprite change only when the index does, not on every update.
    if (index == frameIndex_) return;
    frameIndex_ = index;
    const std::shared_ptr<Texture>& frame = state.frames[static_cast<size_t>(index)];
    if (target) target->sprite = frame;
    ON_FRAME(frame);
}

// Tries transitions in the order they were added and takes at most one per call, so earlier ones
// have priority. One without conditions passes as soon as its source state and waitForEnd allow.
void Animator::TakeTransition() {
    const std::string& currentName = CurrentStateName();
    for (const AnimatorTransition& t : transitions_) {
        // Parameters keep their values after a transition, so without the check on the target an
        // any-state transition would restart its own state on every call.
        bool fromHere = t.from.empty() ? t.to != currentName : t.from == currentName;
        if (!fromHere || (t.waitForEnd && !StateEnded())) continue;
        bool all = true;
        for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        int next = FindState(t.to);
        if (next < 0) {
            Logger::Error("Animator '" + name + "': transition to unknown state '" + t.to + "'");
            continue;
        }
        Enter(next);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (current_ < 0) return;
    stateTime_ += static_cast<double>(seconds) * speed;
    // The frame comes before the transition test, so it is reported even if the state is left in
    // the same call. Time beyond the end is not carried over, as Enter resets the clock.
    ShowFrame();
    TakeTransition();
}

void Animator::OnEnable() {
    if (!states_.empty()) Enter(0);
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

}  // namespace engine
