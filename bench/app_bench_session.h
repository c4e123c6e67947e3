// The app's own scene at 1920 x 1080, headless on the virtual clock or in a window on the display
// in DISPLAY, driven by automation script text: what the frame-cost and memory benchmarks walk
// through. Data goes to a fresh folder, removed afterwards.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "bench/download_unzip_support.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/application.h"

namespace bench {

struct SessionSetup {
    std::string resources;  // a built course's resources folder
    bool window = false;
};

class AppBenchSession {
public:
    explicit AppBenchSession(const SessionSetup& setup);
    AppBenchSession(const AppBenchSession&) = delete;
    AppBenchSession& operator=(const AppBenchSession&) = delete;

    bool Started() const { return started_; }
    // How long the start took: opening the display, then building the scene (its layout included).
    double DisplayMs() const { return displayMs_; }
    double SceneMs() const { return sceneMs_; }
    engine::Application& App() { return app_; }
    // Runs the commands; false (the runner has printed why) at the first failure.
    bool Run(std::string_view commands, const std::string& label);

private:
    TempFolder data_;
    engine::Application app_;
    engine::ScriptRunner runner_;  // after app_: ends first
    bool started_ = false;
    std::chrono::steady_clock::time_point sceneStart_;  // the factory runs again on a restart
    double displayMs_ = 0;
    double sceneMs_ = 0;
};

// From the program's arguments `[--window] COURSE_RESOURCES_DIR`; nothing (usage printed) otherwise.
std::optional<SessionSetup> SessionArguments(int argc, char** argv);

}  // namespace bench
