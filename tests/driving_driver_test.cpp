// Plays the driving game (GAME02) from outside, as another program would: tobalo runs with
// `--script -`; the driver reads the question's picture, the car and the word items from the
// dump, knows the answer from the unit's record, and taps to jump when the right word comes.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kResources = fs::path(TOBALO_BINARY_DIR) / "fixture-course" / "resources";
// The car reaches the top of a jump after this much road (canvas units) at 16:9: tapping when
// the word is this far ahead brings the car through every height the word can float at.
constexpr double kJumpLead = 90;
constexpr double kRoadPerFrame = 3;  // 4 road units a frame at the road's scale of 0.75
constexpr int kMaxRounds = 1000;

// tobalo with a pipe each way; every command answers "ok" (a dump first prints its JSON line).
class Driver {
public:
    explicit Driver(const std::vector<std::string>& args) {
        int toApp[2], fromApp[2];
        if (pipe(toApp) != 0 || pipe(fromApp) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toApp[0], STDIN_FILENO);
            dup2(fromApp[1], STDOUT_FILENO);
            for (int fd : {toApp[0], toApp[1], fromApp[0], fromApp[1]}) close(fd);
            std::vector<char*> argv;
            for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toApp[0]);
        close(fromApp[1]);
        in_ = fdopen(toApp[1], "w");
        out_ = fdopen(fromApp[0], "r");
    }
    ~Driver() {
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    std::string Send(const std::string& command, std::string* printed = nullptr) {
        fputs((command + "\n").c_str(), in_);
        fflush(in_);
        std::string line;
        while (ReadLine(line)) {
            if (line == "ok" || line.starts_with("error")) return line;
            if (printed) *printed = line;
        }
        return "no answer";
    }
    json Dump() {
        std::string text;
        EXPECT_EQ(Send("dump", &text), "ok");
        return json::parse(text, nullptr, false);
    }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        for (int c; (c = fgetc(out_)) != EOF;) {
            if (c == '\n') return true;
            line += static_cast<char>(c);
        }
        return !line.empty();
    }

    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

const json* FindNode(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    for (const auto& child : node["children"])
        if (const json* found = FindNode(child, name)) return found;
    return nullptr;
}

struct Road {
    double carX = 0;
    std::optional<double> answerX;  // the nearest item ahead that carries the answer
    bool judging = false;           // the correct/wrong mark stands
    bool ended = false;
};

Road Read(const json& screen, const std::string& answer) {
    Road road;
    road.carX = (*FindNode(screen, "playerController"))["pos"][0];
    for (int i = 0; i < 8; ++i) {
        const json* panel = FindNode(screen, fmt::format("Game08BackGroundController{}", i));
        const json* item = panel ? FindNode(*panel, "item") : nullptr;
        if (!item || !item->value("visible", false)) continue;
        const json* text = FindNode(*item, "itemText");
        const double x = (*item)["pos"][0];
        if (text->value("text", "") == answer && x > road.carX && (!road.answerX || x < *road.answerX))
            road.answerX = x;
    }
    const json* mark = FindNode(screen, "displayImage");
    road.judging = mark && mark->value("visible", false);
    road.ended = FindNode(screen, "overPopup")->value("visible", false);
    return road;
}

TEST(DrivingDriver, PlaysGame02FromOutsideToMissionClear) {
    const fs::path data = fs::temp_directory_path() / fmt::format("driving_driver_{}", getpid());
    Driver app({TOBALO_EXECUTABLE, "--headless", "--size", "1920x1080", "--seed", "5", "--resources",
                kResources.string(), "--data-dir", data.string(), "--dev-game", "GAME02", "--book", "L1",
                "--unit", "9", "--script", "-"});
    for (const char* command : {"frames 5", "tap Game08Main/startButton", "frames 2"})
        ASSERT_EQ(app.Send(command), "ok") << command;

    // The unit's record: the word of each picture.
    std::ifstream recordFile(kResources / "data" / "l1_u9_wordgame.json");
    const json record = json::parse(recordFile);
    std::map<std::string, std::string> wordOf;
    for (const auto& step : record["data"]) wordOf[step["image"]] = step["word"];

    int jumps = 0;
    for (int round = 0; round < kMaxRounds; ++round) {
        const json dump = app.Dump();
        const json* screen = FindNode(dump, "Game08Main");
        ASSERT_NE(screen, nullptr);
        const std::string picture = FindNode(*screen, "lowLevelExampleImage")->value("sprite", "");
        ASSERT_TRUE(wordOf.contains(picture)) << picture;
        const Road road = Read(*screen, wordOf[picture]);
        if (road.ended) break;
        if (road.judging || !road.answerX) {
            ASSERT_EQ(app.Send("frames 30"), "ok");
            continue;
        }
        // The road runs 3 canvas units a frame: drive on until the word is a jump ahead.
        const int framesToGo = static_cast<int>((*road.answerX - road.carX - kJumpLead) / kRoadPerFrame);
        if (framesToGo > 1) {
            ASSERT_EQ(app.Send(fmt::format("frames {}", std::min(framesToGo, 120))), "ok");
            continue;
        }
        ASSERT_EQ(app.Send("tap-at 960 420"), "ok");  // the sky: the car jumps
        ++jumps;
        ASSERT_EQ(app.Send("frames 60"), "ok");
    }
    std::printf("driving driver: mission clear after %d jumps\n", jumps);
    EXPECT_EQ(app.Send("expect Game08Main/overPopup visible"), "ok");
    EXPECT_EQ(app.Send("expect Game08Main/starsGroup visible"), "ok");  // mission clear
    int lit = 0;
    const json end = app.Dump();
    for (int i = 0; i < 5; ++i) {
        const json* icon = FindNode(*FindNode(end, "Game08Main"), fmt::format("stepIcon{}", i));
        lit += icon && icon->value("sprite", "") == "game_step_on";
    }
    EXPECT_EQ(lit, 5);
    fs::remove_all(data);
}

}  // namespace
