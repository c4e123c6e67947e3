// Plays GAME04 from outside, as another program would: tobalo runs with `--script -`, the driver
// reads the board from the dump (each cell's position and letter), answers from the unit's
// record and drags across the word's cells with press, move and release.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/model/crossword_preset.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The test starts the app as a child process, opens the game through its menus and solves five
// boards in a row. For each board it dumps the tree, finds the answer by the sentence on screen,
// searches the cells for a path that spells it and drags along that path. A second dump then
// confirms the mark before the wait for the next board. Commands and answers alternate strictly
// over the two pipes, so each command is sent only after the previous one has been answered.
const fs::path kResources = fs::path(TOBALO_BINARY_DIR) / "fixture-course" / "resources";

// tobalo with a pipe each way; every command answers "ok" (a dump first prints its JSON line).
class Driver {
public:
    // The first argument is the program's path, since execv does not search PATH. If a pipe cannot
    // be made, the members keep their defaults, which the destructor accepts.
    explicit Driver(const std::vector<std::string>& args) {
        int toApp[2], fromApp[2];
        if (pipe(toApp) != 0 || pipe(fromApp) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toApp[0], STDIN_FILENO);
            dup2(fromApp[1], STDOUT_FILENO);
            // The duplicates on stdin and stdout remain. A leftover write end of the command pipe
            // would keep the child from ever seeing end of input.
            for (int fd : {toApp[0], toApp[1], fromApp[0], fromApp[1]}) close(fd);
            std::vector<char*> argv;
            for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails; _exit skips the exit handlers and stdio buffers
            // copied from the parent.
            _exit(127);
        }
        // The parent drops the child's ends, so that reading reports end of file once the app has
        // gone.
        close(toApp[0]);
        close(fromApp[1]);
        in_ = fdopen(toApp[1], "w");
        out_ = fdopen(fromApp[0], "r");
    }
    ~Driver() {
        // Closing the command pipe first gives the app end of input; waiting before that could
        // block forever.
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    // The answer line ("ok" or "error: ..."); `printed` gets what came before it.
    std::string Send(const std::string& command, std::string* printed = nullptr) {
        fputs((command + "\n").c_str(), in_);
        // A pipe stream is buffered, so without the flush both sides could wait for each other.
        fflush(in_);
        std::string line;
        while (ReadLine(line)) {
            if (line == "ok" || line.starts_with("error")) return line;
            // Each line overwrites the one before, so only the last line ahead of the answer is
            // kept.
            if (printed) *printed = line;
        }
        return "no answer";
    }
    json Dump() {
        std::string text;
        EXPECT_EQ(Send("dump", &text), "ok");
        // Malformed text gives a discarded value instead of an exception.
        return json::parse(text, nullptr, false);
    }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        // An int keeps EOF distinct from every byte value.
        for (int c; (c = fgetc(out_)) != EOF;) {
            if (c == '\n') return true;
            line += static_cast<char>(c);
        }
        // Text cut off by end of file still counts as a line; nothing at all makes Send report "no
        // answer".
        return !line.empty();
    }

    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// Depth first, parent before children, so the first match wins. The pointer is valid only while
// the dumped tree lives, and every visited node needs a "children" entry.
const json* FindNode(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    for (const auto& child : node["children"])
        if (const json* found = FindNode(child, name)) return found;
    return nullptr;
}

struct Cell {
    double x, y;
    std::string letter;
};

// The cells of the board in index order, read from the dump.
std::vector<Cell> BoardCells(const json& screen) {
    std::vector<Cell> cells;
    // The board's size is not known beforehand: the first box that is absent or hidden ends it.
    for (int i = 0;; ++i) {
        const json* box = FindNode(screen, fmt::format("Game04WordBox{}", i));
        if (!box || !box->value("visible", false)) return cells;
        const json* letter = FindNode(*box, "wordText");
        cells.push_back({(*box)["pos"][0], (*box)["pos"][1], letter ? letter->value("text", "") : ""});
    }
}

// Backtracking search for neighbouring cells that spell the answer, returned as indices in drag
// order, or empty if there is none. The cell count must be a square, as the side is its root: 16
// cells give 4.
std::vector<int> PathOf(const std::vector<Cell>& cells, const std::string& answer) {
    const int n = static_cast<int>(std::lround(std::sqrt(cells.size())));
    std::vector<int> path;
    std::function<bool(int, size_t)> walk = [&](int at, size_t pos) {
        const std::string& letter = cells[static_cast<size_t>(at)].letter;
        // A cell may hold several characters, so its whole text is compared at pos. An empty cell
        // is refused because it would match without advancing.
        if (letter.empty() || answer.compare(pos, letter.size(), letter) != 0) return false;
        // A cell can be used only once in a path.
        if (std::find(path.begin(), path.end(), at) != path.end()) return false;
        path.push_back(at);
        // With one-letter cells and "CAT", the third cell has pos 2, and 2 + 1 equals the length,
        // so the path is complete.
        if (pos + letter.size() == answer.size()) return true;
        for (int next : CrosswordPreset::Neighbours(at, n, n * n))
            if (walk(next, pos + letter.size())) return true;
        // A dead end gives its cell back, so other branches can use it and path is empty again
        // before the next start.
        path.pop_back();
        return false;
    };
    for (int at = 0; at < n * n; ++at)
        if (walk(at, 0)) return path;
    return {};
}

TEST(GridDriver, PlaysGame04FromOutsideToMissionClear) {
    const fs::path data = fs::temp_directory_path() / fmt::format("grid_driver_{}", getpid());
    Driver app({TOBALO_EXECUTABLE, "--headless", "--size", "1920x1080", "--seed", "23", "--resources",
                kResources.string(), "--data-dir", data.string(), "--script", "-"});
    for (const char* command :
         {"frames 2", "tap BookListMenu2", "tap contentsButton", "tap UnitListMenu0", "frames 2",
          "tap ContentsListMenu4", "frames 2", "tap Game04Main/startButton", "frames 2"})
        ASSERT_EQ(app.Send(command), "ok") << command;

    // The unit's record: each sentence as shown, and its answer.
    std::ifstream recordFile(kResources / "data" / "l3_u1_wordgame.json");
    const json record = json::parse(recordFile);
    std::map<std::string, std::string> answerOf;
    for (const auto& step : record["data"]) {
        std::string sentence = step["sentence"];
        std::replace(sentence.begin(), sentence.end(), ',', ' ');
        const std::string keyword = step.value("keyword", "");
        // A keyword takes precedence; the word serves when it is missing or empty.
        answerOf[sentence] = keyword.empty() ? step["word"].get<std::string>() : keyword;
    }

    for (int step = 0; step < 5; ++step) {
        const json dump = app.Dump();
        const json* screen = FindNode(dump, "Game04Main");
        ASSERT_NE(screen, nullptr);
        const std::string sentence = FindNode(*screen, "sentenceText")->value("text", "");
        ASSERT_TRUE(answerOf.contains(sentence)) << sentence;
        const auto cells = BoardCells(*screen);
        const auto path = PathOf(cells, answerOf[sentence]);
        ASSERT_FALSE(path.empty()) << answerOf[sentence];
        for (size_t i = 0; i < path.size(); ++i) {
            const Cell& c = cells[static_cast<size_t>(path[i])];
            ASSERT_EQ(app.Send(fmt::format("{} {} {}", i == 0 ? "press" : "move", c.x, c.y)), "ok");
            // A frame runs after each pointer command, before the next cell is entered.
            ASSERT_EQ(app.Send("frames 1"), "ok");
        }
        const Cell& last = cells[static_cast<size_t>(path.back())];
        ASSERT_EQ(app.Send(fmt::format("release {} {}", last.x, last.y)), "ok");
        ASSERT_EQ(app.Send("frames 2"), "ok");
        const json judged = app.Dump();
        const json* mark = FindNode(*FindNode(judged, "Game04Main"), "displayImage");
        EXPECT_TRUE(mark->value("visible", false)) << "step " << step;
        // Visibility alone does not tell which mark stands, so the sprite is checked as well.
        EXPECT_EQ(mark->value("sprite", ""), "game_correct") << "step " << step;
        // The mark stands a second, the word is spoken, the board turns over.
        ASSERT_EQ(app.Send("wait 5"), "ok");
    }
    EXPECT_EQ(app.Send("expect Game04Main/overPopup visible"), "ok");
    fs::remove_all(data);
}

}  // namespace
