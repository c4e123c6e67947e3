// A ~200 MB body over HTTPS from a local nginx (server/serve.sh) with our client, polled at the
// frame rate as the app polls it, against the `curl` command writing to /dev/null.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include "bench/download_unzip_support.h"
#include "engine/net/http.h"
#include "engine/storage/files.h"

namespace {

struct Server {
    pid_t pid = -1;
    std::string url;
    std::string key;
};

Server StartNginx(const std::filesystem::path& root) {
    Server server;
    std::string script = std::string(TOBALO_SOURCE_DIR) + "/server/serve.sh";
    server.pid = fork();
    if (server.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        execl(script.c_str(), script.c_str(), "run", (root / "served").c_str(), (root / "state").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::regex settings(R"re("serverUrl": "([^"]+)", "serverKey": "([0-9A-F]+)")re");
    for (int i = 0; i < 300 && server.url.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto text = engine::Files::ReadText((root / "state" / "settings.json").string());
        std::smatch match;
        if (text && std::regex_search(*text, match, settings)) {
            server.url = match[1];
            server.key = match[2];
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // nginx binds after the settings
    return server;
}

bool Download(const Server& server, size_t expected) {
    auto request =
        engine::Http::Get(server.url + "big.mp4", std::make_unique<engine::PinnedKeyHandler>(server.key));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(16667));  // one frame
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
    bench::TempFolder temp("tobalo_download_bench");
    std::filesystem::create_directories(temp.Path() / "served");
    const size_t size = 200 << 20;
    {
        std::vector<char> data(size);
        std::mt19937 random(3);
        for (auto& byte : data) byte = static_cast<char>(random());
        std::ofstream(temp.Path() / "served" / "big.mp4", std::ios::binary).write(data.data(), size);
    }
    Server server = StartNginx(temp.Path());
    if (server.url.empty()) return std::fprintf(stderr, "nginx did not start\n"), 1;
    std::printf("download: %zu MB from %s\n", size >> 20, server.url.c_str());
    auto best = bench::CompareBest(
        5, [] {}, [&] { return Download(server, size); },
        [&] { return bench::Shell("curl -sSfk -o /dev/null '" + server.url + "big.mp4'"); });
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    if (best.failed) return std::fprintf(stderr, "download: a run failed\n"), 1;
    bench::PrintRatio("download", best.ours, best.peer, "curl");
    return 0;
}
