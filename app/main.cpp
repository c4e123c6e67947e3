// tobalo: parses the command line, opens the platform and runs the app's scene (or a script
// against it).
#include <cstdio>
#include <string>

#include "app/demo_scene.h"
#include "engine/automation/script_runner.h"
#include "engine/platform/application.h"
#include "engine/platform/options.h"

int main(int argc, char** argv) {
    engine::OptionsResult parsed = engine::ParseOptions(argc, argv);
    if (parsed.help) {
        std::fputs(engine::Usage().data(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "tobalo: %s\n%s", parsed.error.c_str(), engine::Usage().data());
        return 2;
    }
    engine::Options options = *parsed.options;
    if (std::string error = engine::ApplySettingsFile(options); !error.empty()) {
        std::fprintf(stderr, "tobalo: %s\n", error.c_str());
        return 2;
    }
    engine::Application app(options);
    if (!app.Start(BuildDemoScene)) return 1;
    if (!options.script.empty()) return engine::RunScript(app, options.script);
    return app.Run();
}
