// Main-thread CPU time of each frame of a running application, split at the end of the frame
// hooks: the update (input poll, UI events, updates, routines, tweens, hooks) and the draw (world
// and canvases, then end-of-frame routines and destroys). A user event pushed at the end of the
// hooks comes back with the next frame's input poll, which marks where that frame starts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Application;
}

namespace bench {

struct FrameCost {
    double updateMs = 0;
    double drawMs = 0;
};

class AppFrameClock {
public:
    explicit AppFrameClock(engine::Application& app);
    ~AppFrameClock();
    AppFrameClock(const AppFrameClock&) = delete;
    AppFrameClock& operator=(const AppFrameClock&) = delete;

    // The frames completed since the last call. A frame completes when the next one starts.
    std::vector<FrameCost> Take();

private:
    void OnFrameStart();
    void OnUpdateEnd();

    engine::Application& app_;
    uint32_t markEvent_ = 0;
    int frameHook_ = 0;
    int eventHook_ = 0;
    std::optional<double> frameStart_;
    std::optional<double> updateEnd_;
    FrameCost current_;
    std::vector<FrameCost> done_;
};

// Milliseconds of CPU this thread has used.
double ThreadCpuMs();
// Milliseconds of CPU the whole process has used (background loaders too).
double ProcessCpuMs();

}  // namespace bench
