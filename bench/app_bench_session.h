// The app's own scene, headless on the virtual clock, driven by automation script text: what the
// frame-cost and memory benchmarks walk through. Data goes to a fresh folder, removed afterwards.
#pragma once

#include <string>
#include <string_view>

#include "bench/download_unzip_support.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/application.h"

namespace bench {

class AppBenchSession {
public:
    // `resources`: a built course's resources folder.
    explicit AppBenchSession(const std::string& resources);
    AppBenchSession(const AppBenchSession&) = delete;
    AppBenchSession& operator=(const AppBenchSession&) = delete;

    bool Started() const { return started_; }
    engine::Application& App() { return app_; }
    // Runs the commands; false (the runner has printed why) at the first failure.
    bool Run(std::string_view commands, const std::string& label);

private:
    TempFolder data_;
    engine::Application app_;
    engine::ScriptRunner runner_;  // after app_: ends first
    bool started_ = false;
};

// The resources folder given as the program's only argument; null (usage printed) otherwise.
const char* ResourcesArgument(int argc, char** argv);

}  // namespace bench
