// The letter grid games played on the fixture course as a child plays them: the test reads the
// board's cells, finds the word's path among them and drags across it (press, move, release on
// the virtual clock). GAME04 (L3 unit 1) and GAME05 (L4 unit 1) run the same cases.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/tobalo_scene.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/core/node.h"
#include "engine/platform/application.h"
#include "games/grid/letter_grid_main.h"
#include "model/crossword_preset.h"
#include "shell/audio_source_node.h"
#include "tests/scenario_test_support.h"

namespace fs = std::filesystem;

namespace {

using scenario_test::FindNamed;
using scenario_test::kFixture;

// One parameter of the suite. The screen string does three jobs: the node name SetUp looks for,
// the first part of the tap paths, and the test name's suffix, so it must stay both a real node
// name and a valid test name. The book index counts from 0: 2 opens L3.
struct GridGame {
    const char* screen;
    int book;  // BookListMenuN
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GridGame; without it a failure would print the parameter as raw bytes.
void PrintTo(const GridGame& game, std::ostream* os) {
    *os << game.screen;
}

class GridScenarioTest : public ::testing::TestWithParam<GridGame> {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kFixture / "resources")) << "the fixture course is built by CTest";
        work = fs::path(TOBALO_BINARY_DIR) / "tests" / "scenarios" / "grid";
        fs::create_directories(work);
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.seed = 11;
        options.resourcesDir = (kFixture / "resources").string();
        options.dataDir = (work / "data").string();
        app = std::make_unique<engine::Application>(options);
        runner = std::make_unique<engine::ScriptRunner>(*app);
        ASSERT_TRUE(app->Start(TobaloScene({})));
        // Walks from the book list to the first unit's game and starts it, so each test body
        // begins on board 0 with play under way.
        ASSERT_EQ(
            Run(fmt::format("frames 2\ntap BookListMenu{}\ntap contentsButton\ntap UnitListMenu0\nframes 2\n"
                            "tap ContentsListMenu4\nframes 2\ntap {}/startButton\nframes 2",
                            GetParam().book, GetParam().screen)),
            0);
        // The cast gives null both for a missing node and for one of another class; the tests use
        // only what the two games share through LetterGridMain.
        game = dynamic_cast<LetterGridMain*>(FindNamed(app->Root(), GetParam().screen));
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->StepCount(), LetterGridMain::GAME_STEPS);
    }

    // A script that does not parse records a failure and returns 1, so callers that compare with 0
    // fail as well.
    int Run(const std::string& commands) {
        auto parsed = engine::ParseScript(commands, "inline");
        EXPECT_TRUE(parsed.script) << parsed.error;
        return parsed.script ? runner->Run(*parsed.script) : 1;
    }

    // The board is square and its cells are numbered row by row: with a size of 6, cell 14 is row
    // 2, column 2.
    int Size() const { return game->CrossWords()->MaxColumn(); }
    std::string Letter(int cell) const { return game->CrossWords()->WordBox(cell)->GetWord(); }
    std::string Board() const {
        std::string board;
        // The comma keeps cell borders in the text, so two boards compare equal only when each
        // cell matches, empty ones included.
        for (int i = 0; i < Size() * Size(); ++i) board += Letter(i) + ",";
        return board;
    }

    // The cells that spell the current word along neighbours, first letter first.
    std::vector<int> AnswerPath() const {
        const std::string answer = game->CorrectString(game->CurrentStep());
        const int n = Size();
        std::vector<int> path;
        // Depth-first search: the cell must match the answer from pos on, then its neighbours are
        // tried for the rest. For "cat", a "c" at pos 0 leads to neighbours holding "a" at pos 1.
        std::function<bool(int, size_t)> walk = [&](int at, size_t pos) {
            const std::string letter = Letter(at);
            // An empty cell would match anywhere without using up a letter, so it is turned away
            // first.
            if (letter.empty() || answer.compare(pos, letter.size(), letter) != 0) return false;
            // A cell serves once per path; otherwise "eve" could go back to its first "e".
            if (std::find(path.begin(), path.end(), at) != path.end()) return false;
            path.push_back(at);
            if (pos + letter.size() == answer.size()) return true;
            for (int next : CrosswordPreset::Neighbours(at, n, n * n))
                if (walk(next, pos + letter.size())) return true;
            // A dead end takes its cell off again, so the next neighbour or starting cell finds
            // the path as it was.
            path.pop_back();
            return false;
        };
        for (int at = 0; at < n * n; ++at)
            if (walk(at, 0)) return path;
        ADD_FAILURE() << "no path spells " << answer;
        return {};
    }

    // Presses on the first cell, moves a frame at a time over the others and lifts there.
    void Trace(const std::vector<int>& cells) {
        // The whole drag is written before any of it runs, so positions are those of the board at
        // the start. Cells 3 and 4 give press at 3, move to 4, release at 4, with a frame after
        // each; a single cell gives press and release only.
        std::string commands;
        for (size_t i = 0; i < cells.size(); ++i) {
            const engine::Vec2 at = game->CrossWords()->WordBox(cells[i])->BoxImage()->WorldPosition();
            commands += fmt::format("{} {} {}\nframes 1\n", i == 0 ? "press" : "move", at.x, at.y);
            if (i + 1 == cells.size()) commands += fmt::format("release {} {}\nframes 1\n", at.x, at.y);
        }
        ASSERT_EQ(Run(commands), 0);
    }

    // A wrong trace stands a second; a correct one goes on to the next board (or the end).
    void AfterJudging() {
        // Step and verdict are read before any frame runs, because judging moves the step on.
        const int step = game->CurrentStep();
        const bool correct = game->IsCorrect();
        // Running out of frames is not a failure here; callers check the step or the verdict
        // themselves.
        for (int frame = 0; frame < 60 * 6; ++frame) {
            app->RunFrame();
            if (!correct && frame > 70) return;
            // The step alone is not enough: the next trace needs the new board active. When none
            // comes, as after the last word, all 360 frames run.
            if (correct && game->CurrentStep() > step && game->CrossWords()->ActiveInHierarchy()) return;
        }
    }

    // With n = 6, cells 0, 1, 7 cover two rows and two columns and count as bent; 0, 1, 2 stay in
    // one row and do not.
    static bool Bent(const std::vector<int>& path, int n) {
        std::set<int> rows, columns;
        for (int cell : path) {
            rows.insert(cell / n);
            columns.insert(cell % n);
        }
        return rows.size() > 1 && columns.size() > 1;
    }

    fs::path work;
    engine::Options options;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::ScriptRunner> runner;  // after app: ends first
    // Points into the app's node tree and owns nothing, so it is valid only while app lives.
    LetterGridMain* game = nullptr;
};

TEST_P(GridScenarioTest, WordTracedForwardsOrBackwardsIsCorrectAndTurnsTheBoardOver) {
    std::vector<int> path = AnswerPath();
    Trace(path);
    EXPECT_TRUE(game->IsCorrect());
    // The correct line stays through the word's cells.
    EXPECT_EQ(game->MarkerLine()->PositionCount(), static_cast<int>(path.size()));
    // Hint() is the cover over the word: inactive means the word can be read, active means it is
    // hidden.
    EXPECT_FALSE(game->Hint()->ActiveSelf());
    AfterJudging();
    ASSERT_EQ(game->CurrentStep(), 1);
    EXPECT_EQ(game->MarkerLine()->PositionCount(), 0);
    EXPECT_TRUE(game->Hint()->ActiveSelf());

    path = AnswerPath();
    Trace({path.rbegin(), path.rend()});
    EXPECT_TRUE(game->IsCorrect());
}

TEST_P(GridScenarioTest, ExtraCellsAndTapsAreWrongButACellPassedTwiceCountsOnce) {
    const std::vector<int> path = AnswerPath();
    const int n = Size();
    int extra = -1;
    for (int next : CrosswordPreset::Neighbours(path.back(), n, n * n))
        if (std::find(path.begin(), path.end(), next) == path.end()) extra = next;
    ASSERT_GE(extra, 0);
    std::vector<int> tooMany = path;
    tooMany.push_back(extra);
    Trace(tooMany);
    EXPECT_FALSE(game->IsCorrect());
    EXPECT_EQ(game->MarkerLine()->PositionCount(), 0);
    AfterJudging();

    Trace({path.front()});  // a tap without moving
    EXPECT_FALSE(game->IsCorrect());
    AfterJudging();
    // Wrong traces leave the step where it was, so the path found at the start still fits the
    // board below.
    EXPECT_EQ(game->CurrentStep(), 0);

    std::vector<int> twice = path;
    // A path 3, 4, 5 becomes 3, 4, 5, 4, 5. This needs a word of at least two cells.
    twice.insert(twice.end(), {path[path.size() - 2], path.back()});
    Trace(twice);
    EXPECT_TRUE(game->IsCorrect());
}

TEST_P(GridScenarioTest, ATapOnTheCoverShowsTheWordForTwoSeconds) {
    ASSERT_EQ(Run(fmt::format("tap {}/hintButton\nframes 1", GetParam().screen)), 0);
    EXPECT_FALSE(game->Hint()->ActiveSelf());
    bool hintSound = false;
    // The sound may play on any of the four effect sources, so all are searched.
    for (int i = 0; i < 4; ++i) {
        auto* effect =
            dynamic_cast<AudioSourceNode*>(FindNamed(app->Root(), "AudioSourceNode" + std::to_string(i)));
        if (effect && effect->channel.Clip() && effect->channel.Clip()->Name() == "show_hint")
            hintSound = true;
    }
    EXPECT_TRUE(hintSound);
    // The two waits bracket the limit: still uncovered just before two seconds, covered again just
    // after.
    ASSERT_EQ(Run("wait 1.9"), 0);
    EXPECT_FALSE(game->Hint()->ActiveSelf());
    ASSERT_EQ(Run("wait 0.2"), 0);
    EXPECT_TRUE(game->Hint()->ActiveSelf());
}

TEST_P(GridScenarioTest, FiveWordsAfterWrongTracesEndOnMissionClearAndARetryDealsAgain) {
    int bent = 0;
    std::map<int, std::string> boardOf;  // record -> board it was shown on
    for (int step = 0; step < LetterGridMain::GAME_STEPS; ++step) {
        ASSERT_EQ(game->CurrentStep(), step);
        const std::vector<int> path = AnswerPath();
        boardOf[game->SelectedExample(step)] = Board();
        Trace({path.front(), path.back()});  // the ends alone skip the word's middle
        EXPECT_FALSE(game->IsCorrect());
        AfterJudging();
        bent += Bent(path, Size());
        // Steps 0, 2 and 4 go forwards, 1 and 3 backwards, on the same board the wrong trace left
        // standing.
        Trace(step % 2 == 0 ? path : std::vector<int>{path.rbegin(), path.rend()});
        ASSERT_TRUE(game->IsCorrect()) << "step " << step;
        AfterJudging();
    }
    EXPECT_GT(bent, 0) << "no word of the five was bent";
    EXPECT_EQ(Run(fmt::format("frames 2\nexpect {0}/overPopup visible\nexpect {0}/starsGroup visible\n"
                              "tap {0}/retryButton\nframes 2\nexpect {0}/overPopup hidden",
                              GetParam().screen)),
              0);
    EXPECT_EQ(game->CurrentStep(), 0);
    // Retries pick the words and their boards again: some word comes back on another board.
    bool otherBoard = false;
    // A retry proves something only if its first word was among the five played and its board
    // differs; otherwise the game is dealt again, up to 20 times.
    for (int retry = 0; retry < 20 && !otherBoard; ++retry) {
        const auto seen = boardOf.find(game->SelectedExample(0));
        otherBoard = seen != boardOf.end() && seen->second != Board();
        if (!otherBoard) game->RetryGame();
    }
    EXPECT_TRUE(otherBoard);
}

INSTANTIATE_TEST_SUITE_P(GridGames, GridScenarioTest,
                         ::testing::Values(GridGame{"Game04Main", 2}, GridGame{"Game05Main", 3}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
