/*
 * Computes the position, scale and opacity of cards and titles as plain functions of time. Nothing
 * is kept between calls, so frames can be computed in any order. CardPose combines the entry, the
 * exit, a slow sway and a hop at the latest cue.
 */
#include "course/tool/motion.h"

#include <algorithm>
#include <cmath>

namespace course {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHopSeconds = 0.35f;
constexpr float kHopHeight = 16;
constexpr float kTravel = 700;  // how far off its place a card enters and leaves

float EaseOut(float x) {
    return 1 - (1 - x) * (1 - x);
}

}  // namespace

float Hop(float sinceCue) {
    if (sinceCue < 0 || sinceCue >= kHopSeconds) return 0;
    // Half a sine wave: it rises from 0 to 16 at 0.175 seconds and returns to 0.
    return kHopHeight * std::sin(kPi * sinceCue / kHopSeconds);
}

int LastCue(float t, const std::vector<double>& cues) {
    int last = -1;
    for (size_t i = 0; i < cues.size(); ++i)
        if (cues[i] <= t) last = static_cast<int>(i);
    return last;
}

float EnterSeconds(float seconds) {
    // Short clips spend at most a fifth of their length entering.
    return std::min(kEnterSeconds, seconds / 5);
}

float LeaveSeconds(float seconds) {
    return std::min(kLeaveSeconds, seconds / 6);
}

Pose CardPose(float t, float seconds, const std::vector<double>& cues) {
    Pose p;
    const float enter = EnterSeconds(seconds), leave = LeaveSeconds(seconds);
    // The card stays solid while it moves; it only fades at the very edges of its travel.
    if (t < enter) {
        const float k = EaseOut(t / enter);
        p.dx = kTravel * (1 - k);
        // The card is fully solid once k reaches one third.
        p.alpha = std::min(1.0f, 3 * k);
    } else if (t > seconds - leave) {
        const float k = std::min(1.0f, (t - (seconds - leave)) / leave);
        p.dx = -kTravel * k * k;
        p.alpha = std::min(1.0f, 3 * (1 - k));
    }
    // The lower bound avoids dividing by zero.
    p.scale = 1 + 0.06f * std::min(1.0f, t / std::max(seconds, 0.1f));
    p.dx += 10 * std::sin(2 * kPi * t / 3.2f);
    const int cue = LastCue(t, cues);
    if (cue >= 0) p.dy = -Hop(t - static_cast<float>(cues[static_cast<size_t>(cue)]));
    return p;
}

Pose TitlePose(float t, float seconds) {
    Pose p;
    const float in = std::min(1.0f, t / kEnterSeconds);
    const float out = std::clamp((seconds - t) / kLeaveSeconds, 0.0f, 1.0f);
    p.scale = 0.85f + 0.15f * EaseOut(in) + 0.02f * std::sin(2 * kPi * t / 2);
    p.alpha = std::min(in, out);
    p.dy = 6 * std::sin(2 * kPi * t / 2.5f);
    return p;
}

}  // namespace course
