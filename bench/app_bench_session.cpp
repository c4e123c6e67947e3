/*
 * Runs the whole app inside a benchmark process and splits its start-up time in two: opening the
 * display, then building the scene. Scripts are afterwards played against that same running app,
 * and the command line is turned into the setup the session starts from.
 */
#include "bench/app_bench_session.h"

#include <cstdio>

#include "app/tobalo_scene.h"
#include "engine/automation/script.h"

namespace bench {
namespace {

engine::Options PlatformOptions(const SessionSetup& setup, const std::string& data) {
    engine::Options options;
    options.headless = !setup.window;
    options.width = 1920;
    options.height = 1080;
    options.resourcesDir = setup.resources;
    options.dataDir = data;
    return options;
}

}  // namespace

// The folder must exist before the app, which takes a path inside it, and the app before the
// runner, which is built on it. Members are set up in the order the class declares them, not the
// order written here.
AppBenchSession::AppBenchSession(const SessionSetup& setup)
    : data_("tobalo_app_bench"),
      app_(PlatformOptions(setup, (data_.Path() / "data").string())),
      runner_(app_) {
    app_.DrawEveryFrame(true);  // frame cost includes the draw, headless as in a window
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration span) {
        return std::chrono::duration<double, std::milli>(span).count();
    };
    const Clock::time_point start = Clock::now();
    // A first value in case the start fails before the scene is asked for: the display time is
    // then 0 and the whole span counts as scene time.
    sceneStart_ = start;
    started_ = app_.Start([this, scene = TobaloScene({})](engine::Application& app) {
        sceneStart_ = Clock::now();  // the display is open
        scene(app);
    });
    displayMs_ = ms(sceneStart_ - start);
    // With the scene begun 200 ms after the start and everything finished at 1000 ms, the two
    // figures are 200 and 800.
    sceneMs_ = ms(Clock::now() - sceneStart_);
}

bool AppBenchSession::Run(std::string_view commands, const std::string& label) {
    auto parsed = engine::ParseScript(commands, label);
    if (!parsed.script) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return false;
    }
    return runner_.Run(*parsed.script) == 0;
}

std::optional<SessionSetup> SessionArguments(int argc, char** argv) {
    SessionSetup setup;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--window") {
            setup.window = true;
        } else if (setup.resources.empty() && !arg.starts_with("-")) {
            setup.resources = arg;
        } else {
            // Reached by an unknown option or a second directory. Clearing the directory already
            // read is what makes the check below fail and print the usage.
            setup.resources.clear();
            break;
        }
    }
    if (!setup.resources.empty()) return setup;
    std::fprintf(stderr,
                 "usage: %s [--window] COURSE_RESOURCES_DIR (course/build.sh OUT builds OUT/resources)\n",
                 argc > 0 ? argv[0] : "bench");
    return std::nullopt;
}

}  // namespace bench
