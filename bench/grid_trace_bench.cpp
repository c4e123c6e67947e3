// Frame cost while a finger traces over a letter grid board (GAME04 and GAME05 of the course at
// 1920 x 1080, headless): every frame hit-tests the pointer and redraws the marker line. Prints
// the update's main-thread CPU per frame (median, 95th percentile, max) and the heap
// allocations during the steady frames of the trace (after its first second). Usage:
// grid_trace_bench COURSE_RESOURCES_DIR
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "bench/app_bench_session.h"
#include "bench/app_frame_clock.h"
#include "engine/core/allocation_hook.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace bench {
namespace {

constexpr int kUnitsPerPage = 5;
constexpr int kWarmFrames = 60;
constexpr int kTraceFrames = 600;  // ten seconds of tracing
// The board of both looks lies within these (reference units = pixels at 1920 x 1080).
constexpr float kBoardLeft[] = {290, 950};
constexpr float kBoardBottom = 90;
constexpr float kBoardSide = 580;

struct GridUnit {
    int book = 0;
    int unit = 0;
};

// The first unit of the course whose game is `game`.
std::optional<GridUnit> FindUnit(const std::string& resources, const std::string& game) {
    for (int book = 0; book < 4; ++book) {
        std::ifstream file(fmt::format("{}/data/l{}_book_setting.json", resources, book + 1));
        const auto settings = nlohmann::json::parse(file, nullptr, false);
        if (settings.is_discarded()) continue;
        const auto& units = settings["setting"];
        for (size_t unit = 0; unit < units.size(); ++unit)
            if (units[unit].value("gametype", "") == game) return GridUnit{book, static_cast<int>(unit)};
    }
    return std::nullopt;
}

std::string OpenGame(const GridUnit& at, const std::string& screen) {
    std::string commands =
        fmt::format("frames 2\ntap BookListMenu{}\nwait 0.6\ntap contentsButton\nwait 0.6\n", at.book);
    for (int page = 0; page < at.unit / kUnitsPerPage; ++page)
        commands += "tap UnitSelectPopup/rightButton\nwait 0.6\n";
    return commands + fmt::format(
                          "tap UnitListMenu{}\nwait 0.6\ntap ContentsListMenu4\nwait 0.6\n"
                          "tap {}/startButton\nwait 0.6\n",
                          at.unit, screen);
}

double At(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

// A finger sweeping the board row by row and back, about 400 pixels a second.
engine::Vec2 FingerAt(int frame, float left) {
    const float t = static_cast<float>(frame) / 60.0f;
    const float x = left + kBoardSide * (0.5f + 0.5f * std::sin(t * 2.2f));
    const float y = kBoardBottom + kBoardSide * (0.5f + 0.5f * std::sin(t * 0.37f));
    return {x, y};
}

bool Trace(AppBenchSession& session, AppFrameClock& clock, const char* screen, float left) {
    engine::Application& app = session.App();
    engine::Input::InjectPress(FingerAt(0, left));
    app.RunFrame();
    for (int frame = 1; frame <= kWarmFrames; ++frame) {
        engine::Input::InjectMove(FingerAt(frame, left));
        app.RunFrame();
    }
    clock.Take();
    const long before = engine::heapAllocations.load();
    for (int frame = kWarmFrames + 1; frame <= kWarmFrames + kTraceFrames; ++frame) {
        engine::Input::InjectMove(FingerAt(frame, left));
        app.RunFrame();
    }
    const long allocations = engine::heapAllocations.load() - before;
    std::vector<double> update;
    for (const FrameCost& cost : clock.Take()) update.push_back(cost.updateMs);
    engine::Input::InjectRelease(FingerAt(kWarmFrames + kTraceFrames, left));
    app.RunFrame();
    if (update.empty()) return false;
    std::printf(
        "grid-trace: %s: %zu frames; update ms/frame median %.4f p95 %.4f max %.4f; "
        "heap allocations in steady frames %ld\n",
        screen, update.size(), At(update, 0.5), At(update, 0.95), At(update, 1.0), allocations);
    return true;
}

int Main(int argc, char** argv) {
    const std::optional<SessionSetup> setup = SessionArguments(argc, argv);
    if (!setup) return 2;
    int failures = 0;
    const char* games[][2] = {{"GAME04", "Game04Main"}, {"GAME05", "Game05Main"}};
    for (int i = 0; i < 2; ++i) {
        const auto unit = FindUnit(setup->resources, games[i][0]);
        if (!unit) {
            std::fprintf(stderr, "grid-trace: the course has no %s unit\n", games[i][0]);
            ++failures;
            continue;
        }
        AppBenchSession session(*setup);
        if (!session.Started() || !session.Run(OpenGame(*unit, games[i][1]), games[i][1])) return 1;
        AppFrameClock clock(session.App());
        if (!Trace(session, clock, games[i][1], kBoardLeft[i])) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
