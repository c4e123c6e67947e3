// The app's frame loop at rest in a window (run it under Xvfb): CPU use, frames run and frames
// drawn per second over SECONDS of real time on the book list as it starts (nothing moves), on
// the flash cards of L1 unit 1 at rest, then on the book list with its moving background (the
// background moves from the first return to a unit's contents on). CPU is the
// whole process's (the GL driver's threads too) in % of one core. Figures only; nothing is
// asserted.
//   app_rest_bench [--seconds S] COURSE_RESOURCES_DIR
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/app_bench_session.h"
#include "bench/app_bench_walk.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultSeconds = 5;
constexpr double kSettleSeconds = 1;  // the screen's own fades end first

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void MeasureAtRest(engine::Application& app, const char* label, double seconds) {
    app.RunFor(kSettleSeconds);
    const engine::Renderer& renderer = app.GetRenderer();
    const uint64_t frames = engine::Time::FrameCount(), drawn = renderer.FramesDrawn();
    const double cpu = CpuSeconds();
    const Clock::time_point start = Clock::now();
    app.RunFor(seconds);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "app-rest: window: %-34s CPU %5.1f %% of one core, %5.1f frames run/s, %5.1f frames drawn/s "
        "(last one %.0f %% of the screen)\n",
        (std::string(label) + ":").c_str(), (CpuSeconds() - cpu) / wall * 100,
        static_cast<double>(engine::Time::FrameCount() - frames) / wall,
        static_cast<double>(renderer.FramesDrawn() - drawn) / wall,
        100.0 * static_cast<double>(renderer.LastDrawnArea()) / (renderer.Width() * renderer.Height()));
}

bool Walk(AppBenchSession& session, const std::vector<WalkStep>& steps) {
    for (const WalkStep& step : steps) {
        if (!session.Run(step.commands, step.label)) return false;
    }
    return true;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    double seconds = bench::kDefaultSeconds;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    rest.push_back(const_cast<char*>("--window"));
    auto setup = bench::SessionArguments(static_cast<int>(rest.size()), rest.data());
    if (!setup) return 2;
    bench::AppBenchSession session(*setup);
    if (!session.Started()) return 1;
    bench::MeasureAtRest(session.App(), "book list at rest", seconds);
    if (!bench::Walk(session, bench::WalkIntoUnit(0)) ||
        !session.Run("tap ContentsListMenu0\nwait 0.6\nexpect FlashCardPopup visible\n",
                     "contents -> flash cards")) {
        return 1;
    }
    bench::MeasureAtRest(session.App(), "flash cards at rest", seconds);
    if (!session.Run("key back\nwait 0.6\nexpect ContentsSelectPopup visible\n", "flash cards -> contents") ||
        !bench::Walk(session, bench::WalkBackToBookList())) {
        return 1;
    }
    bench::MeasureAtRest(session.App(), "book list, background moving", seconds);
    return 0;
}
