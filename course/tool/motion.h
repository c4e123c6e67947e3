// How a video's pieces move over time: pure functions of the time, so that every frame can be
// drawn on its own and the motion follows the sound's word times.
#pragma once

#include <vector>

namespace course {

// Offset from a piece's resting place (pixels), its scale and opacity.
struct Pose {
    float dx = 0, dy = 0, scale = 1, alpha = 1;
};

constexpr float kEnterSeconds = 0.4f;
constexpr float kLeaveSeconds = 0.3f;

// How long a card of a slide of `seconds` takes to come in and to go: short slides (a song's
// one-second words) move quickly, so that the card is seen at rest most of its time.
float EnterSeconds(float seconds);
float LeaveSeconds(float seconds);

// A picture card shown for `seconds` from t = 0: it slides in from the right, breathes (a slow
// zoom and sway), hops on each cue (a word's sound starting), and slides out to the left.
Pose CardPose(float t, float seconds, const std::vector<double>& cues);

// The title card: grows in, floats, fades out at the end.
Pose TitlePose(float t, float seconds);

// A hop after a cue: 0 before it, up and back within a third of a second.
float Hop(float sinceCue);

// The cue that last started at or before t (-1 before the first).
int LastCue(float t, const std::vector<double>& cues);

}  // namespace course
