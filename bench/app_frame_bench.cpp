// Frame cost of the app on the course, headless at 1920 x 1080: book list -> audio-or-units ->
// units -> contents of L1 unit 1 and back by the back key, with frames at rest on the book list
// and on the contents. For each step: main-thread CPU per frame for the update and for the draw
// (median, 95th percentile, max), their mean, and the whole process's CPU per frame, which adds
// the package loads running beside the frame loop. Figures only; nothing is asserted.
#include <fmt/format.h>

#include <algorithm>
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

void Print(const std::string& label, const std::vector<FrameCost>& frames, double processCpuMs) {
    std::vector<double> update, draw;
    double totalMs = 0;
    for (const FrameCost& frame : frames) {
        update.push_back(frame.updateMs);
        draw.push_back(frame.drawMs);
        totalMs += frame.updateMs + frame.drawMs;
    }
    const double count = std::max<double>(1, static_cast<double>(frames.size()));
    std::printf(
        "app-frame: %-36s %4zu frames; ms/frame update %s; draw %s; mean frame %.3f, process CPU %.3f\n",
        (label + ":").c_str(), frames.size(), Describe(SpreadOf(update)).c_str(),
        Describe(SpreadOf(draw)).c_str(), totalMs / count, processCpuMs / count);
}

int Main(int argc, char** argv) {
    const char* resources = ResourcesArgument(argc, argv);
    if (!resources) return 2;
    AppBenchSession session(resources);
    if (!session.Started()) return 1;
    AppFrameClock clock(session.App());

    std::vector<WalkStep> steps = {{"book list at rest", kAtRest}};
    for (WalkStep& step : WalkIntoUnit(0)) steps.push_back(std::move(step));
    steps.push_back({"contents at rest", kAtRest});
    for (WalkStep& step : WalkBackToBookList()) steps.push_back(std::move(step));

    std::vector<FrameCost> walk;
    double walkCpuMs = 0;
    for (const WalkStep& step : steps) {
        const double cpuBefore = ProcessCpuMs();
        if (!session.Run(step.commands, step.label)) return 1;
        const double cpuMs = ProcessCpuMs() - cpuBefore;
        std::vector<FrameCost> frames = clock.Take();
        Print(step.label, frames, cpuMs);
        walk.insert(walk.end(), frames.begin(), frames.end());
        walkCpuMs += cpuMs;
    }
    Print("whole walk", walk, walkCpuMs);
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
