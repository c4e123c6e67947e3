// course_tool build --source DIR --out DIR [--fixture] [--jobs N]
// course_tool check OUT
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "course/tool/check.h"
#include "course/tool/course_build.h"

namespace {

int Usage() {
    fmt::print(stderr,
               "usage: course_tool build --source DIR --out DIR [--fixture] [--jobs N]\n"
               "       course_tool check OUT\n");
    return 2;
}

int Check(const std::string& out) {
    auto problems = course::CheckCourse(out);
    for (const auto& p : problems) fmt::print(stderr, "course check: {}\n", p);
    fmt::print("course check: {} problem(s) in {}\n", problems.size(), out);
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    // Pictures and text are drawn on surfaces only: no window, no sound device.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // A tool that stops reading its input fails its job; it must not end the build.
    std::signal(SIGPIPE, SIG_IGN);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    int rc = 2;
    if (mode == "check") {
        rc = Check(argv[2]);
    } else if (mode == "build") {
        course::BuildOptions options;
        options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int i = 2; i < argc; ++i) {
            const bool hasValue = i + 1 < argc;
            if (!std::strcmp(argv[i], "--source") && hasValue)
                options.source = argv[++i];
            else if (!std::strcmp(argv[i], "--out") && hasValue)
                options.out = argv[++i];
            else if (!std::strcmp(argv[i], "--jobs") && hasValue)
                options.jobs = std::max(1, std::atoi(argv[++i]));
            else if (!std::strcmp(argv[i], "--fixture"))
                options.fixture = true;
            else
                return Usage();
        }
        rc = options.source.empty() || options.out.empty() ? Usage() : course::BuildCourse(options);
    } else {
        rc = Usage();
    }
    // Fonts are closed by their owners at exit, so TTF stays initialised until then.
    return rc;
}
