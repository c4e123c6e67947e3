// Plays a word game from outside, as a program driving a child's fingers would: it starts tobalo
// on a developer screen with `--script -`, reads each dump, finds the answer in the game's own
// record and taps (GAME03), walks the character under the letter (GAME01), jumps the car into
// the word (GAME02), drags across the word's letter cells (GAME04, GAME05), turns each word's
// card and its picture's (GAME06) or traces each sentence across the leaves (GAME07) until the
// end panel. Then it kills tobalo (SIGKILL) a frame after the end panel, starts it again on the
// same data folder and finds the unit's three stars on its tile.
//
//   play_from_outside TOBALO RESOURCES WORK GAME01..GAME07 BOOK UNIT          plays to mission clear
//   play_from_outside TOBALO RESOURCES WORK empty GAME01 BOOK UNIT      a missing record: the message
//   play_from_outside TOBALO RESOURCES WORK wrong GAME03 BOOK UNIT      another game's unit: exit 2
//   play_from_outside TOBALO RESOURCES WORK broken GAME01 BOOK UNIT     a record that is not JSON: exit 2
//   play_from_outside TOBALO RESOURCES WORK seed GAME01 BOOK UNIT       a seed repeats the run exactly
//   play_from_outside TOBALO RESOURCES WORK reopen GAME BOOK UNIT BOOK2 UNIT2
//       the game opened through the menus, left with back at its start panel, in play and at its
//       end, opened again each time, then another unit's same game: every opening plays to mission
//       clear (MOLE: its developer screen, then the driving game of BOOK2 UNIT2 through the menus)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kBlank = "<color #000000>_</color>";
constexpr double kGameSecondsLimit = 400;
constexpr float kFallSpeed = 256;  // canvas units a second: 1280 in 5 s
// GAME02: the road runs 3 canvas units a frame; a car that jumps when its word is this far ahead
// is at the top of its jump as the word arrives, passing every height a word floats at.
constexpr float kRoadPerFrame = 3;
constexpr float kJumpLead = 90;
// The mole game: a mole's body this far over its hole is fully up, and a tap on it counts.
constexpr float kMoleUp = 17;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "play_from_outside: %s\n", why.c_str());
    std::exit(1);
}

// tobalo on the other end of two pipes.
class Tobalo {
public:
    // Its standard error goes to `errors` when given.
    explicit Tobalo(std::vector<std::string> args, const fs::path& errors = {}) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) Fail("pipe");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        if (!errors.empty())
            posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&files, fd);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0)
            Fail("cannot start " + args[0]);
        posix_spawn_file_actions_destroy(&files);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Tobalo() {
        if (to_) Finish();
    }
    // Sends one command; returns the line before "ok" (a dump), or fails on "error: ...".
    std::string Send(const std::string& command) {
        std::fprintf(to_, "%s\n", command.c_str());
        std::fflush(to_);
        std::string before;
        for (;;) {
            std::string line = ReadLine();
            if (line == "ok") return before;
            if (line.rfind("error: ", 0) == 0) Fail(command + " -> " + line);
            before = line;
        }
    }
    json Dump() { return json::parse(Send("dump")); }
    // Ends tobalo outright, as the system would: nothing of it runs after this.
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        std::fclose(to_);
        std::fclose(from_);
        to_ = nullptr;
        from_ = nullptr;
    }
    // Closes the commands; returns the exit code.
    int Finish() {
        std::fclose(to_);
        to_ = nullptr;
        while (!ReadLineOrEnd().empty()) {
        }
        std::fclose(from_);
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

private:
    std::string ReadLineOrEnd() {
        std::string line;
        int c;
        while ((c = std::fgetc(from_)) != EOF && c != '\n') line += static_cast<char>(c);
        return line;
    }
    std::string ReadLine() {
        if (std::feof(from_)) Fail("tobalo ended");
        std::string line = ReadLineOrEnd();
        if (line.empty() && std::feof(from_)) Fail("tobalo ended without an answer");
        return line;
    }
    pid_t pid_ = 0;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// The nodes of a dump by name, pointing into the dump (the game's own screen only: other screens reuse the
// names).
struct Scene {
    std::vector<const json*> nodes;
    const json* Get(const std::string& name) const {
        for (const json* node : nodes) {
            if ((*node)["name"] == name) return node;
        }
        return nullptr;
    }
    const json& Need(const std::string& name) const {
        if (const json* node = Get(name)) return *node;
        Fail("no node " + name + " in the dump");
    }
    bool Visible(const std::string& name) const { return Need(name)["visible"].get<bool>(); }
    std::string Text(const std::string& name) const { return Need(name).value("text", ""); }
    float X(const std::string& name) const { return Need(name)["pos"][0].get<float>(); }
};

const json& Children(const json& node) {
    static const json none = json::array();
    auto found = node.find("children");
    return found == node.end() ? none : *found;
}

void Collect(const json& node, std::vector<const json*>& out) {
    out.push_back(&node);
    for (const json& child : Children(node)) Collect(child, out);
}

Scene ScreenOf(const json& dump, const std::string& screen) {
    std::function<const json*(const json&)> find = [&](const json& node) -> const json* {
        if (node["name"] == screen) return &node;
        for (const json& child : Children(node)) {
            if (const json* found = find(child)) return found;
        }
        return nullptr;
    };
    const json* root = find(dump);
    if (!root) Fail("no " + screen + " in the dump");
    Scene scene;
    Collect(*root, scene.nodes);
    return scene;
}

json Record(const fs::path& resources, const std::string& book, const std::string& unit) {
    const fs::path path = resources / "data" / ("l" + book.substr(1) + "_u" + unit + "_wordgame.json");
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path.string());
    return json::parse(in);
}

bool Finished(const Scene& scene) {
    return scene.Visible("overPopup");
}

// The record's word of the picture the question box shows (GAME02's and GAME03's).
std::string WordOfQuestion(const Scene& scene, const json& record) {
    const bool high = scene.Visible("highLevelGroup");
    const std::string picture =
        scene.Need(high ? "highLevelExampleImage" : "lowLevelExampleImage").value("sprite", "");
    for (const json& step : record["data"]) {
        if (step["image"] == picture) return step["word"];
    }
    Fail("no word of the record has the picture " + picture);
}

// GAME04 and GAME05: the record's answer of the sentence shown (the word under the cover).
std::string AnswerOfSentence(const std::string& sentence, const json& record) {
    for (const json& step : record["data"]) {
        std::string shown = step["sentence"];
        std::replace(shown.begin(), shown.end(), ',', ' ');
        const std::string keyword = step.value("keyword", "");
        if (shown == sentence) return keyword.empty() ? step["word"].get<std::string>() : keyword;
    }
    Fail("no step of the record has the sentence " + sentence);
}

struct GridCell {
    float x, y;
    std::string letter;
};

// The cells of the board in index order (row by row), each with its centre and its letter.
std::vector<GridCell> BoardCells(const Scene& scene, const std::string& boxClass) {
    std::vector<GridCell> cells;
    for (int i = 0;; ++i) {
        const json* box = scene.Get(boxClass + std::to_string(i));
        if (!box || !(*box)["visible"].get<bool>()) return cells;
        std::string letter;
        for (const json& child : Children(*box)) {
            if (child["name"] == "wordText") letter = child.value("text", "");
        }
        cells.push_back({(*box)["pos"][0].get<float>(), (*box)["pos"][1].get<float>(), letter});
    }
}

// The cells that spell `word` along edge neighbours, each once, first letter first.
std::vector<int> PathOf(const std::vector<GridCell>& cells, const std::string& word) {
    const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(cells.size()))));
    std::vector<int> path;
    std::function<bool(int, size_t)> walk = [&](int at, size_t pos) {
        const std::string& letter = cells[static_cast<size_t>(at)].letter;
        if (letter.empty() || word.compare(pos, letter.size(), letter) != 0) return false;
        if (std::find(path.begin(), path.end(), at) != path.end()) return false;
        path.push_back(at);
        if (pos + letter.size() == word.size()) return true;
        const int row = at / n, column = at % n;
        for (int next : {column > 0 ? at - 1 : -1, column + 1 < n ? at + 1 : -1, row > 0 ? at - n : -1,
                         row + 1 < n ? at + n : -1}) {
            if (next >= 0 && walk(next, pos + letter.size())) return true;
        }
        path.pop_back();
        return false;
    };
    for (int at = 0; at < n * n; ++at) {
        if (walk(at, 0)) return path;
    }
    Fail("no path on the board spells " + word);
}

// GAME04 and GAME05: a press on the word's first cell, a move a frame over each of the others,
// the release on the last; every word must be judged correct at once.
bool PlayGrid(Tobalo& tobalo, const json& record, const std::string& screen, const std::string& boxClass) {
    tobalo.Send("tap " + screen + "/startButton");
    for (double seconds = 0; seconds < kGameSecondsLimit; seconds += 0.5) {
        const json dump = tobalo.Dump();  // the scene points into it
        const Scene scene = ScreenOf(dump, screen);
        if (Finished(scene)) return scene.Visible("starsGroup");
        if (!scene.Visible("crossWords") || scene.Visible("displayCorrect")) {
            tobalo.Send("wait 0.5");  // the mark stands, the word is spoken, the board turns over
            continue;
        }
        const std::vector<GridCell> cells = BoardCells(scene, boxClass);
        const std::vector<int> path = PathOf(cells, AnswerOfSentence(scene.Text("sentenceText"), record));
        for (size_t i = 0; i < path.size(); ++i) {
            const GridCell& cell = cells[static_cast<size_t>(path[i])];
            tobalo.Send(fmt::format("{} {} {}", i == 0 ? "press" : "move", cell.x, cell.y));
            tobalo.Send("frames 1");
        }
        const GridCell& last = cells[static_cast<size_t>(path.back())];
        tobalo.Send(fmt::format("release {} {}", last.x, last.y));
        tobalo.Send("frames 2");
        const json judged = tobalo.Dump();
        if (ScreenOf(judged, screen).Need("displayImage").value("sprite", "") != "game_correct")
            Fail("a traced word was judged wrong");
    }
    Fail(screen + " did not end");
}

// GAME03: the sign whose word is the word of the picture (or sentence) in the question.
bool PlayGame03(Tobalo& tobalo, const json& record) {
    tobalo.Send("tap Game03Main/startButton");
    for (double seconds = 0; seconds < kGameSecondsLimit; seconds += 0.5) {
        const json dump = tobalo.Dump();  // the scene points into it
        const Scene scene = ScreenOf(dump, "Game03Main");
        if (Finished(scene)) return scene.Visible("starsGroup");
        if (!scene.Need("leftEscalatorButton")["interactable"].get<bool>()) {
            tobalo.Send("wait 0.5");
            continue;
        }
        tobalo.Send(scene.Text("exampleTextL") == WordOfQuestion(scene, record) ? "tap leftEscalatorButton"
                                                                                : "tap rightEscalatorButton");
    }
    Fail("GAME03 did not end");
}

// GAME02: the car drives on until the item with the question's word is a jump ahead, then jumps.
bool PlayGame02(Tobalo& tobalo, const json& record) {
    tobalo.Send("tap Game08Main/startButton");
    for (double seconds = 0; seconds < kGameSecondsLimit;) {
        const json dump = tobalo.Dump();
        const Scene scene = ScreenOf(dump, "Game08Main");
        if (Finished(scene)) return scene.Visible("starsGroup");
        const std::string answer = WordOfQuestion(scene, record);
        const float carX = scene.X("playerController");
        std::optional<float> ahead;
        for (int i = 0; i < 8; ++i) {
            const Scene item = ScreenOf(scene.Need("Game08BackGroundController" + std::to_string(i)), "item");
            const float x = item.X("item");
            if (item.Visible("item") && item.Text("itemText") == answer && x > carX && (!ahead || x < *ahead))
                ahead = x;
        }
        int frames = 30;  // the mark stands, or the word is not on the road yet
        if (ahead && !scene.Visible("displayImage")) {
            frames = std::min(static_cast<int>((*ahead - carX - kJumpLead) / kRoadPerFrame), 120);
            if (frames <= 1) {
                tobalo.Send("tap-at 960 420");  // the sky: the car jumps
                frames = 60;
            }
        }
        tobalo.Send("frames " + std::to_string(frames));
        seconds += frames / 60.0;
    }
    Fail("GAME02 did not end");
}

// GAME01: the word box's blanks against the record's word give the letters wanted; the character
// walks under the nearest falling one.
bool PlayGame01(Tobalo& tobalo, const json& record) {
    tobalo.Send("tap Game01Main/startButton");
    for (double seconds = 0; seconds < kGameSecondsLimit;) {
        const json dump = tobalo.Dump();
        const Scene scene = ScreenOf(dump, "Game01Main");
        if (Finished(scene)) return scene.Visible("starsGroup");
        const std::string picture = scene.Need("exampleImage").value("sprite", "");
        std::string word;
        for (const json& step : record["data"]) {
            if (step["image"] == picture) word = step["word"];
        }
        // The shown word: letters and blanks in the word's order.
        std::string shown = scene.Text("wordText"), wanted;
        for (size_t at = 0, i = 0; at < shown.size() && i < word.size(); ++i) {
            if (shown.compare(at, std::strlen(kBlank), kBlank) == 0) {
                wanted += word[i];
                at += std::strlen(kBlank);
            } else {
                ++at;
            }
        }
        const float playerX = scene.X("player");
        const float playerY = scene.Need("player")["pos"][1].get<float>();
        std::optional<float> target;
        float nearest = 1e9f;
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Game01Example" + std::to_string(i);
            const json* letter = scene.Get(name);
            if (!letter || !(*letter)["visible"].get<bool>()) continue;
            const std::string text = ScreenOf(*letter, "examText").Text("examText");
            const float y = (*letter)["pos"][1].get<float>();
            if (text.size() == 1 && wanted.find(text[0]) != std::string::npos && y > playerY &&
                y - playerY < nearest && y < 1080) {
                nearest = y - playerY;
                target = (*letter)["pos"][0].get<float>();
            }
        }
        const float dx = target ? *target - playerX : 0;
        if (!target || std::abs(dx) < 150) {
            // Under it already: wait until it arrives (letters fall 256 a second); else look again.
            const double wait = target ? std::clamp((nearest - 100) / kFallSpeed, 0.2f, 2.0f) : 0.5;
            tobalo.Send(fmt::format("wait {:.2f}", wait));
            seconds += wait;
            continue;
        }
        // Steps of 200, one at once and one every 0.3 s: hold for as many as needed.
        const int steps = static_cast<int>(std::ceil((std::abs(dx) - 100) / 200));
        const float side = dx > 0 ? 1400 : 520;
        tobalo.Send("press " + std::to_string(side) + " 300");
        tobalo.Send("frames " + std::to_string((steps - 1) * 18 + 1));
        tobalo.Send("release " + std::to_string(side) + " 300");
        seconds += steps * 0.3;
    }
    Fail("GAME01 did not end");
}

std::string At(const json& node) {
    return std::to_string(node["pos"][0].get<float>()) + " " + std::to_string(node["pos"][1].get<float>());
}

// GAME06: after the preview, each word card with the card whose picture is that word's in the
// record; the end must wait for the last pair's word sound, which follows the mark.
bool PlayGame06(Tobalo& tobalo, const json& record) {
    tobalo.Send("tap Game06Main/startButton");
    const json first = tobalo.Dump();
    int cards = 0;
    while (ScreenOf(first, "Game06Main").Get("Game06Card" + std::to_string(cards))) ++cards;
    tobalo.Send("wait " + std::to_string(cards * 0.3 + 2.0 + 0.4));  // the preview and the turn down
    const json dump = tobalo.Dump();
    const Scene scene = ScreenOf(dump, "Game06Main");
    std::vector<std::pair<std::string, std::string>> pairs;  // word card, picture card
    for (int w = 0; w < cards; ++w) {
        const Scene word = ScreenOf(dump, "Game06Card" + std::to_string(w));
        if (word.Need("cardText")["color"][3].get<float>() == 0) continue;  // a picture card
        for (int p = 0; p < cards; ++p) {
            const Scene picture = ScreenOf(dump, "Game06Card" + std::to_string(p));
            const json& image = picture.Need("cardImage");
            if (image["color"][3].get<float>() == 0) continue;
            for (const json& step : record["data"]) {
                if (step["word"] == word.Text("cardText") && step["image"] == image.value("sprite", "")) {
                    pairs.emplace_back("Game06Card" + std::to_string(w), "Game06Card" + std::to_string(p));
                }
            }
        }
    }
    if (static_cast<int>(pairs.size()) * 2 != cards) Fail("the cards do not pair up by the record");
    for (size_t i = 0; i < pairs.size(); ++i) {
        tobalo.Send("tap-at " + At(scene.Need(pairs[i].first)));
        tobalo.Send("tap-at " + At(scene.Need(pairs[i].second)));
        if (i + 1 < pairs.size()) {
            tobalo.Send("wait 4");  // the turn, the mark and the word's sound
            continue;
        }
        tobalo.Send("wait 1.75");  // the mark has gone; the word sound plays
        if (Finished(ScreenOf(tobalo.Dump(), "Game06Main")))
            Fail("GAME06 ended before the last word's sound");
    }
    for (double seconds = 0; seconds < kGameSecondsLimit; seconds += 0.5) {
        const json end = tobalo.Dump();
        const Scene after = ScreenOf(end, "Game06Main");
        if (Finished(after)) return after.Visible("starsGroup");
        tobalo.Send("wait 0.5");
    }
    Fail("GAME06 did not end");
}

// GAME07: the sentence of the question's picture, traced from leaf to leaf by their words.
bool PlayGame07(Tobalo& tobalo, const json& record) {
    tobalo.Send("tap Game07Main/startButton");
    std::string traced;
    for (double seconds = 0; seconds < kGameSecondsLimit; seconds += 0.5) {
        const json dump = tobalo.Dump();
        const Scene scene = ScreenOf(dump, "Game07Main");
        if (Finished(scene)) return scene.Visible("starsGroup");
        std::string sentence;
        for (const json& step : record["data"]) {
            if (step["image"] == scene.Need("highLevelQuestionImage").value("sprite", ""))
                sentence = step["sentence"];
        }
        if (sentence.empty()) Fail("no sentence of the record has the question's picture");
        if (sentence == traced) {  // the frog is still on its way, or the sentence still sounds
            tobalo.Send("wait 0.5");
            continue;
        }
        std::string verb = "press ";
        for (size_t start = 0; start <= sentence.size();) {
            const size_t end = std::min(sentence.find(' ', start), sentence.size());
            const std::string word = sentence.substr(start, end - start);
            const json* leaf = nullptr;
            for (int i = 0; !leaf && scene.Get("Game07Lotus" + std::to_string(i)); ++i) {
                const Scene lotus = ScreenOf(dump, "Game07Lotus" + std::to_string(i));
                if (lotus.Visible("lotusImage") && lotus.Text("wordText") == word) {
                    leaf = &scene.Need("Game07Lotus" + std::to_string(i));
                }
            }
            if (!leaf) Fail("no leaf carries \"" + word + "\" of \"" + sentence + "\"");
            tobalo.Send(verb + At(*leaf));
            verb = "move ";
            start = end + 1;
        }
        tobalo.Send("release 960 1060");
        traced = sentence;
    }
    Fail("GAME07 did not end");
}

// The mole game: the mole whose sign has the question's word is tapped while it is fully up.
bool PlayMole(Tobalo& tobalo, const json& record) {
    tobalo.Send("tap Game02Main/startButton");
    for (double seconds = 0; seconds < kGameSecondsLimit; seconds += 0.1) {
        const json dump = tobalo.Dump();
        const Scene scene = ScreenOf(dump, "Game02Main");
        if (Finished(scene)) return scene.Visible("starsGroup");
        const std::string answer = WordOfQuestion(scene, record);
        std::string tap = "wait 0.1";
        for (int i = 0; scene.Get("Game02Mole" + std::to_string(i)); ++i) {
            const Scene mole = ScreenOf(scene.Need("Game02Mole" + std::to_string(i)), "holeSpace");
            const float rise =
                mole.Need("bodyGroup")["pos"][1].get<float>() - mole.Need("holeSpace")["pos"][1].get<float>();
            if (mole.Text("wordText") == answer && rise >= kMoleUp && !scene.Visible("displayImage"))
                tap = "tap-at " + At(mole.Need("body"));
        }
        tobalo.Send(tap);
        if (tap != "wait 0.1") tobalo.Send("wait 1.5");  // the mark stands, the word is spoken
    }
    Fail("the mole game did not end");
}

// Plays the game open now from its start panel; true at mission clear.
bool Play(Tobalo& tobalo, const json& record, const std::string& game) {
    const std::string number = game.substr(4);
    if (game == "GAME04" || game == "GAME05")
        return PlayGrid(tobalo, record, "Game" + number + "Main", "Game" + number + "WordBox");
    if (game == "MOLE") return PlayMole(tobalo, record);
    if (game == "GAME02") return PlayGame02(tobalo, record);
    if (game == "GAME03") return PlayGame03(tobalo, record);
    if (game == "GAME06") return PlayGame06(tobalo, record);
    if (game == "GAME07") return PlayGame07(tobalo, record);
    return PlayGame01(tobalo, record);
}

// The screen a game's record opens (GAME02 drives the car).
std::string ScreenOfGame(const std::string& game) {
    return game == "GAME02" ? "Game08Main" : game == "MOLE" ? "Game02Main" : "Game" + game.substr(4) + "Main";
}

// From the book list, as a child goes: the book, its units, the unit (turning the pages of five),
// its word game entry.
void OpenThroughMenus(Tobalo& tobalo, const std::string& game, const std::string& book, int unit) {
    tobalo.Send("tap BookListMenu" + std::to_string(book[1] - '1'));
    tobalo.Send("tap contentsButton");
    for (int page = 0; page < (unit - 1) / 5; ++page) {
        tobalo.Send("tap UnitSelectPopup/rightButton");
        tobalo.Send("wait 1");
    }
    tobalo.Send("tap UnitListMenu" + std::to_string(unit - 1));
    tobalo.Send("frames 2");
    tobalo.Send("tap ContentsListMenu4");
    tobalo.Send("frames 3");  // the unit's packages load
    tobalo.Send("expect " + ScreenOfGame(game) + "/startButton visible");
}

// Back from the game, the contents and the units to the book list.
void BackToBookList(Tobalo& tobalo) {
    for (const char* screen :
         {"ContentsSelectPopup", "UnitSelectPopup", "AudioSelectPopup", "BookListPopup"}) {
        tobalo.Send("key back");
        tobalo.Send("frames 2");
        tobalo.Send(std::string("expect ") + screen + " visible");
    }
}

// A game opened through the menus and left with back at its start panel, in play and at its end,
// each time opened again; then another unit's (or book's) same game. Every opening plays.
void PlayReopened(const std::vector<std::string>& start, const fs::path& resources, const std::string& game,
                  const std::string& book, int unit, const std::string& otherBook, int otherUnit) {
    Tobalo tobalo(start);
    tobalo.Send("frames 3");
    const json record = Record(resources, book, std::to_string(unit));
    if (game == "MOLE") {
        // Its developer screen alone opens it; the driving game, on the same record kind, follows.
        if (!Play(tobalo, record, game)) Fail("the mole game ended in game over");
        tobalo.Send("key back");
        tobalo.Send("frames 2");
        tobalo.Send("expect BookListPopup visible");
        OpenThroughMenus(tobalo, "GAME02", otherBook, otherUnit);
        if (!Play(tobalo, Record(resources, otherBook, std::to_string(otherUnit)), "GAME02"))
            Fail("the driving game after the mole game ended in game over");
        std::puts("MOLE, then GAME02 through the menus: mission clear");
        if (tobalo.Finish() != 0) Fail("tobalo did not end well");
        return;
    }
    OpenThroughMenus(tobalo, game, book, unit);
    BackToBookList(tobalo);  // at the start panel
    OpenThroughMenus(tobalo, game, book, unit);
    tobalo.Send("tap " + ScreenOfGame(game) + "/startButton");
    tobalo.Send("wait 1");  // in play (GAME06: in the preview)
    BackToBookList(tobalo);
    OpenThroughMenus(tobalo, game, book, unit);
    if (!Play(tobalo, record, game)) Fail(game + " opened a third time ended in game over");
    BackToBookList(tobalo);  // at mission clear
    OpenThroughMenus(tobalo, game, otherBook, otherUnit);
    if (!Play(tobalo, Record(resources, otherBook, std::to_string(otherUnit)), game))
        Fail(game + " of " + otherBook + " unit " + std::to_string(otherUnit) + " ended in game over");
    std::printf("%s: mission clear on every opening\n", game.c_str());
    if (tobalo.Finish() != 0) Fail("tobalo did not end well");
}

// Resources with one record missing: links to everything but that file.
fs::path WithoutRecord(const fs::path& resources, const fs::path& work, const std::string& record) {
    const fs::path copy = work / "resources";
    fs::remove_all(copy);
    fs::create_directories(copy / "data");
    for (const auto& entry : fs::directory_iterator(resources)) {
        if (entry.path().filename() != "data")
            fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(resources / "data")) {
        if (entry.path().filename() != record)
            fs::create_symlink(entry.path(), copy / "data" / entry.path().filename());
    }
    return copy;
}

}  // namespace

// The scene after the same few seconds of a game started with `seed`.
// The dump's node `name` below the node `parent` (the first one of each).
const json& NodeBelow(const json& dump, const std::string& parent, const std::string& name) {
    const Scene outer = ScreenOf(dump, parent);
    const Scene inner = ScreenOf(outer.Need(parent), name);
    return inner.Need(name);
}

// The app started again on the data folder a kill left: the unit's tile shows the stars its
// game earned.
void StarsAfterKill(const std::vector<std::string>& start, const std::string& book, const std::string& unit) {
    std::vector<std::string> args;
    for (size_t i = 0; i < start.size(); ++i) {
        if (start[i] == "--dev-game" || start[i] == "--book" || start[i] == "--unit") {
            ++i;
            continue;
        }
        args.push_back(start[i]);
    }
    Tobalo again(args);
    again.Send("frames 2");
    again.Send("tap BookListMenu" + std::to_string(std::stoi(book.substr(1)) - 1));
    again.Send("tap contentsButton");
    const json dump = again.Dump();  // the node points into it
    const json& stars = NodeBelow(dump, "UnitListMenu" + std::to_string(std::stoi(unit) - 1), "unitStars");
    if (!stars["visible"].get<bool>() || stars.value("text", "") != "3")
        Fail(fmt::format("after the kill the unit's tile shows stars {} (visible {}), not 3",
                         stars.value("text", ""), stars["visible"].dump()));
    std::puts("killed a frame after the end panel: started again, the unit's tile shows 3 stars");
    if (again.Finish() != 0) Fail("the app started again did not end well");
}

std::string SceneAfterAWhile(const std::vector<std::string>& start, const std::string& seed) {
    std::vector<std::string> args = start;
    args[3] = seed;
    Tobalo tobalo(args);
    tobalo.Send("frames 3");
    const std::string& game = args[9];
    tobalo.Send("tap Game" + game.substr(4) + "Main/startButton");
    tobalo.Send("wait 4");
    std::string dump = tobalo.Send("dump");
    tobalo.Finish();
    return dump;
}

int main(int argc, char** argv) {
    if (argc < 7)
        Fail(
            "usage: TOBALO RESOURCES WORK GAME01..GAME07|MOLE|empty GAME|wrong GAME|seed GAME|broken GAME|"
            "reopen GAME BOOK UNIT [BOOK2 UNIT2]");
    std::vector<std::string> a(argv + 1, argv + argc);
    const bool special =
        a[3] == "empty" || a[3] == "wrong" || a[3] == "seed" || a[3] == "broken" || a[3] == "reopen";
    const std::string mode = a[3], game = special ? a[4] : a[3];
    const std::string book = a[special ? 5 : 4], unit = a[special ? 6 : 5];
    fs::path resources = a[1];
    const fs::path work = a[2];
    fs::remove_all(work / "data");  // results of an earlier run would show as stars
    fs::create_directories(work);
    const std::string recordFile = "l" + book.substr(1) + "_u" + unit + "_wordgame.json";
    if (mode == "empty" || mode == "broken") resources = WithoutRecord(resources, work, recordFile);
    if (mode == "broken") {
        // The record cut short: no longer valid JSON.
        std::ifstream in(fs::path(a[1]) / "data" / recordFile);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(resources / "data" / recordFile) << text.substr(0, text.size() / 2);
    }
    const std::vector<std::string> start = {a[0],          "--headless",
                                            "--seed",      "11",
                                            "--resources", resources.string(),
                                            "--data-dir",  (work / "data").string(),
                                            "--dev-game",  game,
                                            "--book",      book,
                                            "--unit",      unit,
                                            "--script",    "-"};
    if (mode == "reopen") {
        if (a.size() < 9) Fail("reopen wants GAME BOOK UNIT OTHER_BOOK OTHER_UNIT");
        std::vector<std::string> menus(start.begin(), start.begin() + (game == "MOLE" ? 14 : 8));
        menus.insert(menus.end(), {"--script", "-"});
        PlayReopened(menus, resources, game, book, std::stoi(unit), a[7], std::stoi(a[8]));
        return 0;
    }
    if (mode == "seed") {
        const std::string once = SceneAfterAWhile(start, "11"), again = SceneAfterAWhile(start, "11");
        if (once != again) Fail("the same seed gave another scene");
        if (SceneAfterAWhile(start, "12") == once) Fail("another seed gave the same scene");
        std::puts("the same seed repeats the run; another seed does not");
        return 0;
    }
    if (mode == "broken") {
        const fs::path errors = work / "errors.txt";
        const int code = Tobalo(start, errors).Finish();
        std::ifstream in(errors);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string message = "TobaloDataManager.LoadWordGame" + game.substr(4) + "Data >> data/" +
                                    recordFile.substr(0, recordFile.size() - 5) + " is broken";
        if (said.find(message) == std::string::npos) Fail("no \"" + message + "\" in: " + said);
        if (code != 2) Fail("a broken record ended with exit code " + std::to_string(code) + ", not 2");
        std::printf("broken record: \"%s\", exit code 2\n", message.c_str());
        return 0;
    }
    Tobalo tobalo(start);
    if (mode == "wrong") {
        const int code = tobalo.Finish();
        if (code != 2)
            Fail("a unit of another game ended with exit code " + std::to_string(code) + ", not 2");
        std::puts("another game's unit: exit code 2");
        return 0;
    }
    tobalo.Send("frames 3");  // the unit's packages load, the game opens
    if (mode == "empty") {
        const json dump = tobalo.Dump();
        const Scene scene = ScreenOf(dump, "Game" + game.substr(4) + "Main");
        if (!scene.Visible("startMessageText") || scene.Visible("startButton"))
            Fail("no message on the start panel");
        std::printf("empty record: \"%s\"\n", scene.Text("startMessageText").c_str());
        tobalo.Send("key back");
        const json after = tobalo.Dump();
        if (!ScreenOf(after, "BookListPopup").Visible("BookListPopup")) Fail("back did not close the game");
        return tobalo.Finish();
    }
    if (!Play(tobalo, Record(a[1], book, unit), game)) Fail(game + " ended in game over");
    std::printf("%s: mission clear\n", game.c_str());
    // The mole game is not the unit's own game: its end leaves the unit's stars as they were.
    if (game == "MOLE") return tobalo.Finish();
    tobalo.Send("frames 1");
    tobalo.Kill();
    StarsAfterKill(start, book, unit);
    return 0;
}
