// tobalo: parses the command line, opens the platform and runs the app's scene (or a script
// against it). A hidden --demo runs the engine's demo scene instead of the app.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "app/demo_scene.h"
#include "app/tobalo_scene.h"
#include "engine/automation/script_runner.h"
#include "engine/core/logger.h"
#include "engine/platform/application.h"
#include "engine/storage/files.h"
#include "tools/crossword_tool_main_layout.h"

namespace {

constexpr std::string_view kDemoFlag = "--demo";
// A refused command line names its fault; the whole help is one flag away.
constexpr const char* kSeeHelp = "Try 'tobalo --help' for the flags.\n";

// Without its course the app opens no book; say where it was looked for.
void WarnWithoutCourse(const engine::Options& options) {
    const std::string folder = engine::Files::ResourcesFolder();
    if (engine::Files::IsFolder(folder + "/data")) return;
    if (!options.resourcesDir.empty()) {
        engine::Logger::Error("No course found in " + folder + ", given by --resources");
        return;
    }
    std::string places;
    for (const std::string& candidate : engine::Files::DefaultResourcesFolders())
        places += (places.empty() ? "" : " or ") + candidate;
    engine::Logger::Error("No course found in " + places + "; --resources DIR names one");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool demo = std::erase(args, kDemoFlag) > 0;
    CommandLineResult parsed = ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::puts("tobalo " TOBALO_VERSION);
        return 0;
    }
    if (!parsed.commandLine) {
        std::fprintf(stderr, "tobalo: %s\n%s", parsed.error.c_str(), kSeeHelp);
        return 2;
    }
    auto& [platform, options] = *parsed.commandLine;
    engine::Logger::SetVerbose(platform.verbose);  // the settings file's trace is printed too
    if (std::string error = ApplySettingsFile(options); !error.empty()) {
        std::fprintf(stderr, "tobalo: %s\n", error.c_str());
        return 2;
    }
    engine::Application app(platform);
    if (!demo) WarnWithoutCourse(platform);
    engine::Application::SceneFactory scene = demo ? BuildDemoScene : TobaloScene(options);
    if (options.tool == "crossword") scene = BuildCrosswordToolScene;
    if (platform.script.empty()) {
        if (!app.Start(scene)) return 1;
        return app.QuitRequested() ? app.ExitCode() : app.Run();
    }
    // Made before the scene so that expect-log hears the start-up traces too.
    engine::ScriptRunner runner(app);
    if (!app.Start(scene)) return 1;
    // A scene that refused to start (a developer screen without its game) says why and ends.
    if (app.QuitRequested()) return app.ExitCode();
    return runner.RunFile(platform.script);
}
