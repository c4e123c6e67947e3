// Memory of the app on the course at 1920 x 1080, headless or (--window) in a window: resident
// set size and heap in use on the book list after a round trip into L1 unit 1, in each unit's
// contents, and back on the book list after round trips into all ten units of L1; the difference
// between the two book-list figures (the goal is within 5 %: a unit's pictures and sounds are
// released when it is left) and the peak resident set. Beside each, what the engine's account
// holds: pictures, text pictures, video pictures, decoded sounds and font faces; also in L1's
// audio player after playing through its tracks and in unit 1's word game. Figures only; nothing
// is asserted.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "bench/app_bench_session.h"
#include "bench/app_bench_walk.h"
#include "engine/core/memory_account.h"
#include "engine/render/font.h"

namespace bench {
namespace {

constexpr double kGoalPercent = 5;
constexpr int kTracksPlayed = 19;  // every track of L1

constexpr const char* kOpenWordGame = "tap ContentsListMenu4\nwait 1\n";
constexpr const char* kBackToContents = "key back\nwait 0.6\nexpect ContentsSelectPopup visible\n";
constexpr const char* kOpenAudioPlayer =
    "tap BookListMenu0\nwait 0.6\ntap AudioSelectPopup/audioButton\nwait 0.6\n"
    "expect AudioPlayerPopup/AudioTrackUnit0 visible\ntap AudioPlayerPopup/playButton\nwait 1\n";
constexpr const char* kNextTrack = "tap AudioPlayerPopup/nextButton\nwait 0.5\n";
constexpr const char* kAudioPlayerBack =
    "key back\nwait 0.6\nexpect AudioSelectPopup visible\nkey back\nwait 0.6\nexpect BookListPopup visible\n";

struct Memory {
    double residentMb = 0;
    double peakResidentMb = 0;
    double heapInUseMb = 0;
};

// A "Name:   1234 kB" line of /proc/self/status, in MB.
double StatusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

// Heap in use counts the blocks malloc took straight from mmap (large pictures) too.
Memory Measure() {
    const struct mallinfo2 heap = mallinfo2();
    return {StatusMb("VmRSS"), StatusMb("VmHWM"),
            static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20)};
}

void Print(const char* mode, const std::string& label, const Memory& memory) {
    std::printf("app-memory: %s: %-40s resident %7.1f MB, heap in use %7.1f MB\n", mode,
                (label + ":").c_str(), memory.residentMb, memory.heapInUseMb);
    std::string held;
    for (engine::MemoryKind kind : engine::MemoryAccount::Kinds()) {
        const engine::MemoryFigure figure = engine::MemoryAccount::Of(kind);
        held += fmt::format("{}{} {:.2f} MB ({})", held.empty() ? "" : ", ",
                            engine::MemoryAccount::Name(kind), figure.bytes / double(1 << 20), figure.items);
    }
    std::string sizes;
    for (int size : engine::FontCache::Instance().OpenTextSizes()) sizes += fmt::format(" {}", size);
    std::printf("app-memory: %s:   held: %s; text sizes open:%s\n", mode, held.c_str(), sizes.c_str());
}

bool RunAll(AppBenchSession& session, const std::vector<WalkStep>& steps) {
    for (const WalkStep& step : steps) {
        if (!session.Run(step.commands, step.label)) return false;
    }
    return true;
}

double PercentMore(double after, double before) {
    return before > 0 ? (after - before) / before * 100 : 0;
}

int Main(int argc, char** argv) {
    const std::optional<SessionSetup> setup = SessionArguments(argc, argv);
    if (!setup) return 2;
    AppBenchSession session(*setup);
    if (!session.Started()) return 1;
    const char* mode = setup->window ? "window" : "headless";
    if (!session.Run("frames 1\nexpect BookListPopup visible\n", "start")) return 1;
    Print(mode, "book list at start", Measure());

    Memory afterFirst;
    for (int unit = 0; unit < kUnitsOfL1; ++unit) {
        if (!RunAll(session, WalkIntoUnit(unit))) return 1;
        Print(mode, "in the contents of L1 unit " + std::to_string(unit + 1), Measure());
        if (!RunAll(session, WalkBackToBookList())) return 1;
        if (unit == 0) {
            afterFirst = Measure();
            Print(mode, "book list after unit 1", afterFirst);
        }
    }
    const Memory afterAll = Measure();
    Print(mode, "book list after units 1 to 10", afterAll);

    if (!RunAll(session, WalkIntoUnit(0)) || !session.Run(kOpenWordGame, "contents -> word game")) return 1;
    Print(mode, "in the word game of L1 unit 1", Measure());
    if (!session.Run(kBackToContents, "word game -> contents") || !RunAll(session, WalkBackToBookList()))
        return 1;
    if (!session.Run(kOpenAudioPlayer, "book list -> audio player")) return 1;
    Print(mode, "in the audio player, first track", Measure());
    for (int track = 2; track <= kTracksPlayed; ++track) {
        if (!session.Run(kNextTrack, "audio player: next")) return 1;
    }
    Print(mode, fmt::format("in the audio player, track {}", kTracksPlayed), Measure());
    if (!session.Run(kAudioPlayerBack, "audio player -> book list")) return 1;
    Print(mode, "book list after the audio player", Measure());
    std::printf(
        "app-memory: %s: after ten units against after one: resident %+.1f %%, heap in use %+.1f %% (goal "
        "within %.0f %%)\n",
        mode, PercentMore(afterAll.residentMb, afterFirst.residentMb),
        PercentMore(afterAll.heapInUseMb, afterFirst.heapInUseMb), kGoalPercent);
    std::printf("app-memory: %s: peak resident %.1f MB\n", mode, afterAll.peakResidentMb);
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
