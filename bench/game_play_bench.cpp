// The word games as they play, headless on a built course: each game opens as its developer
// screen, a scripted child plays it (GAME01 holds a finger to walk, GAME02 taps to jump the car
// into the word, GAME03 taps the right escalator, GAME06 turns the pairs, GAME07 traces the sentences) and
// the frame loop is timed frame by frame without drawing (the update: input, nodes, routines, tweens, sound),
// with the heap allocations of each frame. Then 60 s of game time are played in one go and their wall time
// gives game seconds per wall second (the goal is at least 20). Figures only; nothing is asserted. Usage:
// game_play_bench COURSE_RESOURCES_DIR
#include <fmt/format.h>

#include "engine/core/allocation_hook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tobalo_scene.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "games/cards/game06_card.h"
#include "games/cards/game06_card_list.h"
#include "games/cards/game06_main.h"
#include "games/driving/game08_back_ground_controller.h"
#include "games/driving/game08_item_controller.h"
#include "games/driving/game08_main.h"
#include "games/driving/game08_player_controller.h"
#include "games/escalator/game03_main.h"
#include "games/letters/game01_main.h"
#include "games/pond/game07_fixed_pond.h"
#include "games/pond/game07_lotus.h"
#include "games/pond/game07_main.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 180;
constexpr int kMeasuredFrames = 1800;  // 30 s of game time
constexpr int kPlaythroughFrames = 3600;

struct Game {
    const char* devGame;
    const char* screen;
    const char* book;
    int unit;
    // One frame's worth of the child's play, before the frame runs.
    std::function<void(engine::Node& screen)> play;
};

engine::Node* FindNamed(engine::Node& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const auto& child : node.Children()) {
        if (engine::Node* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

// A finger held on the right for 4 s, then on the left for 4 s, again and again.
void WalkToAndFro(engine::Node&) {
    const uint64_t frame = engine::Time::FrameCount() % 480;
    const engine::Vec2 right{1500, 300}, left{400, 300};
    if (frame == 0) engine::Input::InjectPress(right);
    if (frame == 240) {
        engine::Input::InjectRelease(right);
        engine::Input::InjectPress(left);
    }
    if (frame == 479) engine::Input::InjectRelease(left);
}

// A tap on the sky when the item with the word asked for is a jump ahead of the car (the car is
// at the top of its jump as the word arrives), released on the next frame.
void JumpIntoTheWord(engine::Node& screen) {
    constexpr float kJumpLead = 90;
    static bool pressed = false;
    const engine::Vec2 sky{960, 420};
    if (pressed) {
        engine::Input::InjectRelease(sky);
        pressed = false;
        return;
    }
    auto& game = static_cast<Game08Main&>(screen);
    const float carX = game.Player()->WorldPosition().x;
    for (const Game08BackGroundController* panel : game.BackGrounds()) {
        const Game08ItemController* item = panel->Item();
        const float ahead = item->WorldPosition().x - carX;
        if (item->ActiveInHierarchy() && item->ItemName() == game.CurrentAnswer() && ahead > kJumpLead - 3 &&
            ahead <= kJumpLead) {
            engine::Input::InjectPress(sky);
            pressed = true;
        }
    }
}

bool Ended(engine::Node& screen) {
    engine::Node* over = FindNamed(screen, "overPopup");
    return over && over->ActiveInHierarchy();
}

// Both cards of a word not found yet, whenever a pair may be turned; again from the end panel.
void TurnAPair(engine::Node& screen) {
    auto& game = static_cast<Game06Main&>(screen);
    if (Ended(screen)) game.RetryGame();
    if (!game.IsGaming()) return;
    const auto& cards = game.CardList()->Cards();
    for (Game06Card* first : cards) {
        if (first->isFindPair || first->isOpen) continue;
        for (Game06Card* second : cards) {
            if (second != first && !second->isOpen && second->CardText() == first->CardText()) {
                first->OnPointerClick({});
                second->OnPointerClick({});
                return;
            }
        }
    }
}

// A finger traced over the sentence's leaves, a sixth of a second from leaf to leaf, and lifted;
// again from the end panel.
void TraceTheSentence(engine::Node& screen) {
    auto& game = static_cast<Game07Main&>(screen);
    static int frameOfTrace = -1;
    if (Ended(screen)) game.RetryGame();
    const auto& path = game.Pond()->MapPathList();
    if (frameOfTrace < 0) {
        if (game.IsCheckingCorrect() || path.empty() ||
            FindNamed(screen, "displayCorrect")->ActiveInHierarchy()) {
            return;
        }
        frameOfTrace = 0;
        engine::Input::InjectPress(path.front()->WorldPosition());
        return;
    }
    constexpr int kFramesPerHop = 10;
    const size_t hop = static_cast<size_t>(++frameOfTrace / kFramesPerHop);
    if (hop + 1 >= path.size()) {
        engine::Input::InjectRelease(path.back()->WorldPosition());
        frameOfTrace = -1;
        return;
    }
    const float t = static_cast<float>(frameOfTrace % kFramesPerHop) / kFramesPerHop;
    engine::Input::InjectMove(
        engine::Vec2::Lerp(path[hop]->WorldPosition(), path[hop + 1]->WorldPosition(), t));
}

// The escalator of the word asked for, as soon as the question stands.
void TapTheRightWord(engine::Node& screen) {
    auto& game = static_cast<Game03Main&>(screen);
    if (!game.isPlaying || game.CorrectStrings().empty() || game.StrL().empty()) return;
    if (game.StrL() == game.CorrectStrings()[static_cast<size_t>(game.CurrentStep() - 1)]) {
        game.OnClickLeftEscalator();
    } else {
        game.OnClickRightEscalator();
    }
}

struct Figures {
    std::vector<double> frameMs;
    long allocations = 0;
    int framesAllocating = 0;
    double playthroughSeconds = 0;
    std::string played;  // how far the child got
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

Figures Measure(const Game& game, const std::string& resources, const fs::path& data) {
    engine::Options options;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    options.resourcesDir = resources;
    options.dataDir = data.string();
    options.seed = 1;
    AppOptions devScreen;
    devScreen.devGame = game.devGame;
    devScreen.devBook = game.book;
    devScreen.devUnit = game.unit;
    engine::Application app(options);
    Figures figures;
    if (!app.Start(TobaloScene(devScreen)) || app.QuitRequested()) return figures;
    for (int i = 0; i < 3; ++i) app.RunFrame();  // the packages load, the game opens
    engine::Node* screen = FindNamed(app.Root(), game.screen);
    auto* start = screen ? FindNamed(*screen, "startButton") : nullptr;
    if (!start) return figures;
    // The start button, as a finger would: press and release on it.
    engine::Input::InjectPress({960, 370});
    app.RunFrame();
    engine::Input::InjectRelease({960, 370});
    app.RunFrame();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.play(*screen);
        app.RunFrame();
    }
    for (int i = 0; i < kMeasuredFrames; ++i) {
        game.play(*screen);
        const long before = engine::heapAllocations.load();
        const auto t0 = Clock::now();
        app.RunFrame();
        figures.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        const long allocated = engine::heapAllocations.load() - before;
        figures.allocations += allocated;
        figures.framesAllocating += allocated > 0;
    }
    const auto t0 = Clock::now();
    for (int i = 0; i < kPlaythroughFrames; ++i) {
        game.play(*screen);
        app.RunFrame();
    }
    figures.playthroughSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (auto* driving = dynamic_cast<Game08Main*>(screen)) {
        figures.played =
            fmt::format("question {}, {} right", driving->CurrentStep(), driving->CurrentScore());
    } else if (auto* letters = dynamic_cast<Game01Main*>(screen)) {
        figures.played = fmt::format("word {}, {} done", letters->CurrentStep(), letters->CurrentScore());
    } else if (auto* escalators = dynamic_cast<Game03Main*>(screen)) {
        figures.played =
            fmt::format("question {}, {} right", escalators->CurrentStep(), escalators->CurrentScore());
    } else if (auto* pairs = dynamic_cast<Game06Main*>(screen)) {
        figures.played = fmt::format("{} of {} pairs", pairs->CountCorrect(), pairs->TotalExample());
    } else if (auto* pond = dynamic_cast<Game07Main*>(screen)) {
        figures.played = fmt::format("sentence {}", pond->CurrentStep() + 1);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COURSE_RESOURCES_DIR (course/build.sh OUT builds OUT/resources)\n",
                     argv[0]);
        return 2;
    }
    const fs::path data = fs::temp_directory_path() / "tobalo_game_play_bench";
    const Game games[] = {
        {"GAME01", "Game01Main", "L1", 2, WalkToAndFro},
        {"GAME02", "Game08Main", "L1", 9, JumpIntoTheWord},
        {"GAME03", "Game03Main", "L1", 3, TapTheRightWord},
        {"GAME06", "Game06Main", "L1", 1, TurnAPair},
        {"GAME07", "Game07Main", "L3", 2, TraceTheSentence},
    };
    for (const Game& game : games) {
        fs::remove_all(data);
        const Figures f = Measure(game, argv[1], data);
        if (f.frameMs.empty()) {
            std::fprintf(stderr, "game-play: %s did not open\n", game.devGame);
            return 1;
        }
        double mean = 0;
        for (double ms : f.frameMs) mean += ms;
        mean /= static_cast<double>(f.frameMs.size());
        std::printf("%s",
                    fmt::format("game-play {}: frame without drawing {:.3f} ms mean, {:.3f} p95, {:.3f} max "
                                "(goal <= 0.2); heap allocations {:.2f} per frame, in {} of {} frames\n",
                                game.devGame, mean, Percentile(f.frameMs, 0.95), Percentile(f.frameMs, 1.0),
                                static_cast<double>(f.allocations) / static_cast<double>(f.frameMs.size()),
                                f.framesAllocating, f.frameMs.size())
                        .c_str());
        const double gameSeconds =
            kPlaythroughFrames / static_cast<double>(engine::Time::kVirtualFramesPerSecond);
        std::printf(
            "%s", fmt::format("game-play {}: {:.0f} s of play headless in {:.2f} s: {:.0f} game seconds per "
                              "wall second (goal >= 20); played to {}\n",
                              game.devGame, gameSeconds, f.playthroughSeconds,
                              gameSeconds / f.playthroughSeconds, f.played)
                      .c_str());
    }
    fs::remove_all(data);
    return 0;
}
