// Frame cost of the app on the course at 1920 x 1080, headless or (--window) in a window: book
// list -> audio-or-units -> units -> contents of L1 unit 1 and back by the back key, with frames at
// rest on the book list and on the contents. For each step: main-thread CPU per frame for the
// update and for the draw (median, 95th percentile, max), and the means per frame of the main
// thread's CPU, the whole process's CPU and the wall time. Figures only; nothing is asserted.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/app_bench_session.h"
#include "bench/app_bench_walk.h"
#include "bench/app_frame_clock.h"

namespace bench {
namespace {

constexpr const char* kAtRest = "frames 120\n";

struct Spread {
    double median = 0;
    double p95 = 0;
    double max = 0;
};

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    auto at = [&](double share) {
        return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
    };
    return {at(0.5), at(0.95), values.back()};
}

std::string Describe(const Spread& spread) {
    return fmt::format("median {:.3f} p95 {:.3f} max {:.3f}", spread.median, spread.p95, spread.max);
}

// A step's whole-process figures: CPU of every thread (package loads, a GL driver's own threads)
// and wall time, which adds waits (the window's presentation).
struct StepTotals {
    double processCpuMs = 0;
    double wallMs = 0;

    StepTotals& operator+=(const StepTotals& other) {
        processCpuMs += other.processCpuMs;
        wallMs += other.wallMs;
        return *this;
    }
};

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Print(const char* mode, const std::string& label, const std::vector<FrameCost>& frames,
           const StepTotals& totals) {
    std::vector<double> update, draw;
    double mainThreadMs = 0;
    for (const FrameCost& frame : frames) {
        update.push_back(frame.updateMs);
        draw.push_back(frame.drawMs);
        mainThreadMs += frame.updateMs + frame.drawMs;
    }
    const double count = std::max<double>(1, static_cast<double>(frames.size()));
    std::printf(
        "app-frame: %s: %-32s %4zu frames; ms/frame update %s; draw %s; means: main thread %.3f, "
        "process CPU %.3f, wall %.3f\n",
        mode, (label + ":").c_str(), frames.size(), Describe(SpreadOf(update)).c_str(),
        Describe(SpreadOf(draw)).c_str(), mainThreadMs / count, totals.processCpuMs / count,
        totals.wallMs / count);
}

int Main(int argc, char** argv) {
    const std::optional<SessionSetup> setup = SessionArguments(argc, argv);
    if (!setup) return 2;
    AppBenchSession session(*setup);
    if (!session.Started()) return 1;
    AppFrameClock clock(session.App());
    const char* mode = setup->window ? "window" : "headless";

    std::vector<WalkStep> steps = {{"book list at rest", kAtRest}};
    for (WalkStep& step : WalkIntoUnit(0)) steps.push_back(std::move(step));
    steps.push_back({"contents at rest", kAtRest});
    for (WalkStep& step : WalkBackToBookList()) steps.push_back(std::move(step));

    std::vector<FrameCost> walk;
    StepTotals walkTotals;
    for (const WalkStep& step : steps) {
        const StepTotals before{ProcessCpuMs(), WallMs()};
        if (!session.Run(step.commands, step.label)) return 1;
        const StepTotals totals{ProcessCpuMs() - before.processCpuMs, WallMs() - before.wallMs};
        std::vector<FrameCost> frames = clock.Take();
        Print(mode, step.label, frames, totals);
        walk.insert(walk.end(), frames.begin(), frames.end());
        walkTotals += totals;
    }
    Print(mode, "whole walk", walk, walkTotals);
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
