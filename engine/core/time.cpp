/*
 * Advances one static clock per BeginFrame call, by a fixed 1/60 s or by the measured time since
 * the previous call, limited to 0.25 s.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void Time::UseVirtual(bool useVirtual) {
    virtual_ = useVirtual;
    // Forgets the last reading, so the next real frame counts as 1/60 s and not as the whole gap
    // since then.
    lastRealNanos_ = -1;
}

void Time::BeginFrame() {
    ++frameCount_;
    if (virtual_) {
        deltaTime_ = 1.0f / kVirtualFramesPerSecond;
        // From the count, not accumulated: 18 frames are exactly 0.3 s.
        now_ = static_cast<double>(frameCount_) / kVirtualFramesPerSecond;
        return;
    }
    int64_t nanos = SteadyNanos();
    double delta = lastRealNanos_ < 0 ? 1.0 / kVirtualFramesPerSecond : (nanos - lastRealNanos_) * 1e-9;
    lastRealNanos_ = nanos;
    deltaTime_ = static_cast<float>(std::clamp(delta, 0.0, static_cast<double>(kMaxDeltaTime)));
    // Adds the clamped delta: a stall of 2 s moves the clock by 0.25 s.
    now_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = 0;
    now_ = 0;
    frameCount_ = 0;
    lastRealNanos_ = -1;
}

}  // namespace engine
