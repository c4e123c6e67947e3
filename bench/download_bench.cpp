// A ~200 MB body over HTTPS from a local nginx (server/serve.sh) with our client, polled at the
// frame rate as the app polls it, against the `curl` command writing to /dev/null.
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "bench/download_unzip_support.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/net/local_content_server.h"

namespace {

// True needs a finished request, no error and a body of exactly `expected` bytes, so a cut-off
// transfer cannot pass as a fast one.
bool Download(const engine::LocalContentServer& server, size_t expected) {
    auto request =
        engine::Http::Get(server.Url() + "big.mp4", std::make_unique<engine::PinnedKeyHandler>(server.Key()));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The sleep comes before the poll, so the end of a transfer can be noticed up to about a frame
    // late, and that wait counts in our time.
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(16667));  // one frame
        engine::Time::BeginFrame();
        engine::Http::Poll();
    }
    if (!request->Succeeded() || request->Body().size() != expected) {
        std::fprintf(stderr, "download failed: %s\n", request->Error().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main() {
    engine::LocalContentServer server("tobalo_download_bench");
    if (!server.Ready()) return std::fprintf(stderr, "nginx did not start\n"), 1;
    // 200 << 20 is 209,715,200 bytes; shifting back by 20 prints 200.
    const size_t size = 200 << 20;
    {
        std::vector<uint8_t> data(size);
        // The fixed seed gives the same bytes in each run of the program, and random bytes leave
        // compression nothing to gain.
        std::mt19937 random(3);
        for (auto& byte : data) byte = static_cast<uint8_t>(random());
        server.Serve("big.mp4", data);
    }
    std::printf("download: %zu MB from %s\n", size >> 20, server.Url().c_str());
    // Five rounds with nothing to prepare; curl's -f makes an HTTP error a non-zero exit, which
    // counts as a failed run.
    auto best = bench::CompareBest(
        5, [] {}, [&] { return Download(server, size); },
        [&] { return bench::Shell("curl -sSfk -o /dev/null '" + server.Url() + "big.mp4'"); });
    if (best.failed) return std::fprintf(stderr, "download: a run failed\n"), 1;
    bench::PrintRatio("download", best.ours, best.peer, "curl");
    return 0;
}
