#include "bench/app_bench_session.h"

#include <cstdio>

#include "app/tobalo_scene.h"
#include "engine/automation/script.h"

namespace bench {
namespace {

engine::Options HeadlessOptions(const std::string& resources, const std::string& data) {
    engine::Options options;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    options.resourcesDir = resources;
    options.dataDir = data;
    return options;
}

}  // namespace

AppBenchSession::AppBenchSession(const std::string& resources)
    : data_("tobalo_app_bench"),
      app_(HeadlessOptions(resources, (data_.Path() / "data").string())),
      runner_(app_) {
    started_ = app_.Start(BuildTobaloScene);
}

bool AppBenchSession::Run(std::string_view commands, const std::string& label) {
    auto parsed = engine::ParseScript(commands, label);
    if (!parsed.script) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return false;
    }
    return runner_.Run(*parsed.script) == 0;
}

const char* ResourcesArgument(int argc, char** argv) {
    if (argc == 2) return argv[1];
    std::fprintf(stderr, "usage: %s COURSE_RESOURCES_DIR (course/build.sh OUT builds OUT/resources)\n",
                 argc > 0 ? argv[0] : "bench");
    return nullptr;
}

}  // namespace bench
