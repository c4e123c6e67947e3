// The app's video player on one file, at 1920 x 1080 in a window (bench/video_play.sh runs it
// under Xvfb) or headless: the screen opens on the file and plays it to its end, the frames paced
// at 60 a second as the app's own loop paces them. Prints the process's CPU time for the playback,
// the pictures dropped, and the frame loop while the video plays: main-thread update per frame
// (median, p95) and heap allocations per frame after the first second. Figures only.
#include <fmt/format.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/app_bench_session.h"
#include "bench/app_frame_clock.h"
#include "engine/core/allocation_hook.h"
#include "media/tobalo_player.h"

namespace bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kSteadyAfterFrames = 60;  // the first second opens the file and fills the queues

engine::Node* FindNamed(engine::Node& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const auto& child : node.Children()) {
        if (engine::Node* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

int Main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s [--window] COURSE_RESOURCES_DIR VIDEO\n", argv[0]);
        return 2;
    }
    const std::string video = argv[argc - 1];
    auto setup = SessionArguments(argc - 1, argv);
    if (!setup) return 2;
    AppBenchSession session(*setup);
    if (!session.Started() || !session.Run("frames 2", "start")) return 1;
    engine::Application& app = session.App();
    auto* player = dynamic_cast<TobaloPlayer*>(FindNamed(app.Root(), "TobaloPlayer"));
    if (!player) return 1;

    AppFrameClock clock(app);
    const double cpuStart = ProcessCpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    player->SetVideoPath(video);
    player->Show();
    std::vector<long> allocations;
    const auto limit = wallStart + std::chrono::seconds(60);
    for (int frame = 0; player->IsPlay() && std::chrono::steady_clock::now() < limit; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const long before = engine::heapAllocations.load();
        app.RunFrame();
        if (frame >= kSteadyAfterFrames) allocations.push_back(engine::heapAllocations.load() - before);
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!app.Headless() && spent < kFrameSeconds)
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    }
    const double cpuMs = ProcessCpuMs() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const engine::VideoPlayer* videoPlayer = player->GetVideoPlayer();
    std::vector<double> updates;
    for (const FrameCost& cost : clock.Take()) updates.push_back(cost.updateMs);
    if (allocations.size() > 30) allocations.resize(allocations.size() - 30);  // the end stops and rewinds
    long steadyAllocations = 0;
    for (long n : allocations) steadyAllocations += n;
    const char* mode = setup->window ? "window" : "headless";
    std::printf(
        "%s\n",
        fmt::format("video-play ({}): {} frames of {:.0f} fps in {:.2f} s wall, process CPU {:.0f} ms", mode,
                    videoPlayer->FrameCount(), videoPlayer->FrameRate(), wall, cpuMs)
            .c_str());
    std::printf(
        "%s\n",
        fmt::format("video-play ({}): pictures dropped {}", mode, videoPlayer->DroppedFrames()).c_str());
    std::printf("%s\n", fmt::format("video-play ({}): update per frame median {:.3f} ms p95 {:.3f} ms; heap "
                                    "allocations per frame while playing {:.2f} ({} over {} frames)",
                                    mode, Percentile(updates, 0.5), Percentile(updates, 0.95),
                                    allocations.empty() ? 0.0
                                                        : static_cast<double>(steadyAllocations) /
                                                              static_cast<double>(allocations.size()),
                                    steadyAllocations, allocations.size())
                            .c_str());
    return player->IsPlay() ? 1 : 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
