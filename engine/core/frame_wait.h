// Real time the main thread spends in a frame waiting on purpose for other threads: headless
// frames wait for background work and for due video pictures so that runs are frame-exact.
// That wait is left out of the frame's own time, the figure for stalls.
#pragma once

#include <chrono>
#include <utility>

namespace engine {

// Counts the real time from its construction to its end as waiting (main thread only).
class FrameWait {
public:
    FrameWait() : start_(std::chrono::steady_clock::now()) {}
    ~FrameWait() { total_ += std::chrono::steady_clock::now() - start_; }
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;

    // The waiting counted since the last call.
    static std::chrono::steady_clock::duration Take() { return std::exchange(total_, {}); }

private:
    std::chrono::steady_clock::time_point start_;
    static inline std::chrono::steady_clock::duration total_{};
};

}  // namespace engine
