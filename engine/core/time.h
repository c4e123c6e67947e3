// The frame clock: real time, or a fixed 1/60 s virtual clock for headless runs and tests.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr int kVirtualFramesPerSecond = 60;
    // A stall (a dragged window, a debugger) never turns into one giant step.
    static constexpr float kMaxDeltaTime = 0.25f;

    // Seconds covered by the current frame.
    static float DeltaTime() { return deltaTime_; }
    // Seconds of frame time since the clock started (sum of the frames' deltas; exact on the
    // virtual clock because it is derived from the frame count).
    static double Now() { return now_; }
    // Frames begun since the clock started.
    static uint64_t FrameCount() { return frameCount_; }

    static void UseVirtual(bool useVirtual);
    static bool IsVirtual() { return virtual_; }

    // Starts the next frame: advances the frame count and the clock.
    static void BeginFrame();
    // Back to frame 0 at time 0 (application restart, tests).
    static void Reset();

private:
    static inline bool virtual_ = false;
    static inline float deltaTime_ = 0;
    static inline double now_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline int64_t lastRealNanos_ = -1;
};

}  // namespace engine
