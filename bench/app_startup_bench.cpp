// Start-up of the tobalo program on the course: wall time from the process's start to its first
// drawn book list, headless or (--window) in a window on the display in DISPLAY (run it under
// xvfb-run). The app's script draws one frame, checks the book list and writes a scene dump; the
// dump's arrival, seen through inotify, marks the drawn frame. A second dump right after it
// measures what one dump costs, which is taken off. Median of RUNS runs after one warm-up run,
// with the process's CPU time and its time to exit; then the phases of one start inside this
// process (opening the display and building the scene, the first frame). Figures only; nothing is
// asserted.
//   app_startup_bench [--window] [--runs N] TOBALO COURSE_RESOURCES_DIR
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/app_bench_session.h"
#include "bench/download_unzip_support.h"

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRuns = 15;
constexpr int kMarkTimeoutMs = 60'000;
constexpr const char* kFirstDump = "first_drawn.json";
constexpr const char* kSecondDump = "dump_cost.json";
constexpr const char* kFirstFrame = "frames 1\nexpect BookListPopup visible\n";

struct Run {
    double firstDrawnMs = 0;  // dump cost taken off
    double dumpMs = 0;
    double exitMs = 0;
    double cpuMs = 0;
};

struct Setup {
    bool window = false;
    int runs = kDefaultRuns;
    std::string tobalo;
    std::string resources;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Marks {
    std::optional<double> firstDump;
    std::optional<double> secondDump;
};

// When each dump arrived in the watched folder (written through a temp file, then renamed into
// place), until both have, the app has ended (`exited` turns readable) or the wait times out.
Marks AwaitDumps(int watch, int exited, Clock::time_point start) {
    Marks marks;
    alignas(inotify_event) char buffer[4096];
    while (!marks.secondDump) {
        pollfd ready[2] = {{watch, POLLIN, 0}, {exited, POLLIN, 0}};
        if (poll(ready, 2, kMarkTimeoutMs) <= 0 || (ready[0].revents & POLLIN) == 0) break;
        const double now = MsSince(start);
        const ssize_t length = read(watch, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string_view name = event->len > 0 ? event->name : "";
            if (name == kFirstDump && !marks.firstDump) marks.firstDump = now;
            if (name == kSecondDump) marks.secondDump = now;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return marks;
}

std::vector<std::string> Arguments(const Setup& setup, const fs::path& work) {
    std::vector<std::string> args = {setup.tobalo};
    if (!setup.window) args.push_back("--headless");
    for (const char* arg : {"--size", "1920x1080", "--resources", setup.resources.c_str(), "--data-dir"})
        args.emplace_back(arg);
    args.push_back((work / "data").string());
    args.push_back("--script");
    args.push_back((work / "first_frame.txt").string());
    return args;
}

void WriteScript(const fs::path& work) {
    std::ofstream(work / "first_frame.txt") << kFirstFrame << "dump " << (work / kFirstDump).string() << "\n"
                                            << "dump " << (work / kSecondDump).string() << "\n";
}

void PrintLog(const fs::path& log) {
    std::ifstream in(log);
    std::fputs(std::string(std::istreambuf_iterator<char>(in), {}).c_str(), stderr);
}

std::string ExitText(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

std::optional<Run> RunOnce(const Setup& setup, const fs::path& work) {
    fs::remove(work / kFirstDump);
    fs::remove(work / kSecondDump);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, work.c_str(), IN_MOVED_TO) < 0) {
        std::perror("inotify");
        if (watch >= 0) close(watch);
        return std::nullopt;
    }
    const fs::path log = work / "tobalo.log";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args = Arguments(setup, work);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        close(watch);
        return std::nullopt;
    }
    // Through syscall: Debian 12's <sys/pidfd.h> declares pidfd_open without C linkage.
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    const Marks marks = AwaitDumps(watch, exited, start);
    close(exited);
    close(watch);
    const bool marked = marks.firstDump && marks.secondDump;
    if (!marked) kill(child, SIGKILL);  // a hung app: the wait for its dumps timed out
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double exitMs = MsSince(start);
    if (!marked || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "app-startup: the run failed (%s, %s); its output:\n",
                     marked ? "both dumps seen" : "a dump not seen", ExitText(status).c_str());
        PrintLog(log);
        return std::nullopt;
    }
    auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    const double dumpMs = *marks.secondDump - *marks.firstDump;
    return Run{*marks.firstDump - dumpMs, dumpMs, exitMs, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintFigures(const Setup& setup, const std::vector<Run>& runs) {
    std::vector<double> first, dump, exit, cpu;
    for (const Run& run : runs) {
        first.push_back(run.firstDrawnMs);
        dump.push_back(run.dumpMs);
        exit.push_back(run.exitMs);
        cpu.push_back(run.cpuMs);
    }
    const char* mode = setup.window ? "window" : "headless";
    std::printf(
        "app-startup: %s: process start to the first drawn book list: median %.1f ms (min %.1f, max "
        "%.1f, %zu runs)\n",
        mode, Median(first), *std::min_element(first.begin(), first.end()),
        *std::max_element(first.begin(), first.end()), runs.size());
    std::printf(
        "app-startup: %s: to exit %.1f ms, process CPU %.1f ms (medians; one scene dump %.1f ms, taken "
        "off above)\n",
        mode, Median(exit), Median(cpu), Median(dump));
}

// One start inside this process: the phases of the figure above but for loading the program and
// its libraries. Headless, the first frame also waits for the built-in sound package decoded
// beside it.
bool PrintPhases(const Setup& setup) {
    const Clock::time_point start = Clock::now();
    AppBenchSession session({setup.resources, setup.window});
    const double startedMs = MsSince(start);
    if (!session.Started() || !session.Run(kFirstFrame, "first frame")) return false;
    std::printf(
        "app-startup: %s: phases of one start inside this process: display %.1f ms, scene %.1f ms, first "
        "frame %.1f ms\n",
        setup.window ? "window" : "headless", session.DisplayMs(), session.SceneMs(),
        MsSince(start) - startedMs);
    return true;
}

std::optional<Setup> ParseArguments(int argc, char** argv) {
    Setup setup;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window") {
            setup.window = true;
        } else if (arg == "--runs" && i + 1 < argc) {
            setup.runs = std::max(1, std::atoi(argv[++i]));
        } else {
            rest.push_back(arg);
        }
    }
    if (rest.size() != 2) return std::nullopt;
    setup.tobalo = fs::absolute(rest[0]).string();
    setup.resources = fs::absolute(rest[1]).string();
    return setup;
}

int Main(int argc, char** argv) {
    const std::optional<Setup> setup = ParseArguments(argc, argv);
    if (!setup) {
        std::fprintf(stderr, "usage: %s [--window] [--runs N] TOBALO COURSE_RESOURCES_DIR\n", argv[0]);
        return 2;
    }
    TempFolder work("tobalo_app_startup");
    WriteScript(work.Path());
    if (!RunOnce(*setup, work.Path())) return 1;  // warm-up: the page cache, the data folder
    std::vector<Run> runs;
    for (int i = 0; i < setup->runs; ++i) {
        std::optional<Run> run = RunOnce(*setup, work.Path());
        if (!run) return 1;
        runs.push_back(*run);
    }
    PrintFigures(*setup, runs);
    return PrintPhases(*setup) ? 0 : 1;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::Main(argc, argv);
}
