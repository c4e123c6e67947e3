// Shared by the comparison benchmarks: a temp folder removed afterwards, wall-clock timing, the
// peer command run through the shell, and the closing `ratio NAME VALUE` line.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace bench {

class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline double Seconds(const std::function<bool()>& run) {
    auto start = std::chrono::steady_clock::now();
    if (!run()) return -1;
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

struct Best {
    double ours = 1e30;
    double peer = 1e30;
    bool failed = false;
};

// Best (lowest) wall times of `runs` rounds, ours and the peer's taking turns so both see the
// same machine load; `prepare` runs untimed before every run.
inline Best CompareBest(int runs, const std::function<void()>& prepare, const std::function<bool()>& ours,
                        const std::function<bool()>& peer) {
    Best best;
    for (int i = 0; i < runs && !best.failed; ++i) {
        for (auto [run, slot] : {std::pair{&ours, &best.ours}, std::pair{&peer, &best.peer}}) {
            prepare();
            double seconds = Seconds(*run);
            best.failed |= seconds < 0;
            *slot = std::min(*slot, seconds);
        }
    }
    return best;
}

inline bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

inline void PrintRatio(const char* name, double ours, double peer, const char* peerName) {
    std::printf("%s: ours %.3f s, %s %.3f s\n", name, ours, peerName, peer);
    std::printf("ratio %s %.3f\n", name, ours / peer);
}

}  // namespace bench
