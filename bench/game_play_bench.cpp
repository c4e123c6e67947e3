// Frame cost of the pairs and pond games while they are played: the update of one frame (input,
// pointer events, the games' per-frame work, routines, tweens) without drawing, and the heap
// allocations per frame in steady state (to be 0). Figures only; nothing is asserted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/allocation_hook.h"
#include "engine/core/random.h"
#include "engine/core/test_frame.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/world/camera.h"
#include "games/cards/game06_card.h"
#include "games/cards/game06_card_list.h"
#include "games/cards/game06_main_layout.h"
#include "games/pond/game07_fixed_pond.h"
#include "games/pond/game07_lotus.h"
#include "games/pond/game07_main_layout.h"

namespace {

struct Scene {
    std::unique_ptr<engine::Camera> camera = engine::Node::CreateRoot<engine::Camera>("MainCamera");
    std::unique_ptr<engine::Canvas> canvas = engine::Node::CreateRoot<engine::Canvas>("Canvas");
    engine::EventSystem events;

    Scene() {
        engine::testkit::ResetCore();
        engine::Canvas::SetScreenSize({1920, 1080});
        engine::Random::Shared().Seed(3);
    }
    ~Scene() {
        engine::testkit::ResetCore();
        engine::Node::DestroyRoot(std::move(canvas));
        engine::Node::DestroyRoot(std::move(camera));
    }
    void Frame() {
        engine::Input::BeginFrame();
        events.Process({engine::Input::PointerPosition(), engine::Input::PointerDown(),
                        engine::Input::PointerHeld(), engine::Input::PointerUp()});
        engine::testkit::RunFrame(canvas.get());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

void Measure(benchmark::State& state, Scene& scene, void (*step)(Scene&, int)) {
    const long before = engine::heapAllocations.load();
    int frame = 0;
    for (auto _ : state) step(scene, frame++);
    state.counters["allocs/frame"] = static_cast<double>(engine::heapAllocations.load() - before) /
                                     static_cast<double>(state.iterations());
}

// The cards lie face down waiting for the child's next card, the first of a pair turned up.
void BM_PairsWaitingForACard(benchmark::State& state) {
    Scene scene;
    Game06Main* game = Game06MainLayout::Build(scene.canvas.get());
    WordGameData::WordGame06Data record;
    record.level = "HIGH";
    record.pair = 6;
    for (const char* w : {"cat", "dog", "fish", "bird", "frog", "lion", "bear", "duck"})
        record.data.push_back({w, w, w});
    game->SetData(record, nullptr);
    game->Show();
    game->Initialize();
    game->StartGame();
    scene.Frames(6 * 60);
    game->CardList()->Cards()[0]->OnPointerClick({});
    scene.Frames(30);
    Measure(state, scene, [](Scene& s, int) { s.Frame(); });
}
BENCHMARK(BM_PairsWaitingForACard);

// The preview: every card turning up one after another.
void BM_PairsPreview(benchmark::State& state) {
    Scene scene;
    Game06Main* game = Game06MainLayout::Build(scene.canvas.get());
    WordGameData::WordGame06Data record;
    record.pair = 4;
    for (const char* w : {"cat", "dog", "fish", "bird"}) record.data.push_back({w, w, w});
    game->SetData(record, nullptr);
    game->Show();
    game->Initialize();
    game->StartGame();
    scene.Frames(2);
    Measure(state, scene, [](Scene& s, int) { s.Frame(); });
}
BENCHMARK(BM_PairsPreview)->Iterations(140);  // the cards' turns, not the rest after them

// A finger held on the pond sliding back and forth across three leaves: the hit test, the
// marker and the touched leaves every frame.
void BM_PondTracing(benchmark::State& state) {
    Scene scene;
    Game07Main* game = Game07MainLayout::Build(scene.canvas.get());
    game->mainCamera = scene.camera.get();
    WordGameData::WordGame07Data record;
    for (const char* s : {"I see a big cat", "the dog runs fast", "we like red apples", "birds can fly high",
                          "my hat is very big"}) {
        record.data.push_back({s, 0, "pic", std::vector<std::string>{"sound"}});
    }
    game->SetData(record, nullptr);
    game->Show();
    game->Initialize();
    game->StartGame();
    static std::vector<engine::Vec2> points;
    points.clear();
    const auto& path = game->Pond()->MapPathList();
    for (size_t i = 0; i + 1 < 3 && i + 1 < path.size(); ++i) {
        for (int k = 0; k < 30; ++k) {
            points.push_back(
                engine::Vec2::Lerp(path[i]->WorldPosition(), path[i + 1]->WorldPosition(), k / 30.f));
        }
    }
    engine::Input::InjectPress(points.front());
    scene.Frames(2 * static_cast<int>(points.size()));
    Measure(state, scene, [](Scene& s, int frame) {
        const size_t n = points.size();
        const size_t at = static_cast<size_t>(frame) % (2 * n);
        engine::Input::InjectMove(points[at < n ? at : 2 * n - 1 - at]);
        s.Frame();
    });
    engine::Input::Reset();
}
BENCHMARK(BM_PondTracing);

// The frog hopping a path while the mark shows and the ripples move.
void BM_PondFrogHopping(benchmark::State& state) {
    Scene scene;
    Game07Main* game = Game07MainLayout::Build(scene.canvas.get());
    game->mainCamera = scene.camera.get();
    WordGameData::WordGame07Data record;
    for (const char* s : {"a b c d e f g", "h i j k l m", "n o p q r", "s t u v", "w x y z"}) {
        record.data.push_back({s, 0, "pic", std::vector<std::string>{"sound"}});
    }
    game->SetData(record, nullptr);
    game->Show();
    game->Initialize();
    game->StartGame();
    engine::Input::InjectPress({960, 1060});
    scene.Frame();
    engine::Input::InjectRelease({960, 1060});
    scene.Frame();
    Measure(state, scene, [](Scene& s, int) { s.Frame(); });
}
BENCHMARK(BM_PondFrogHopping)->Iterations(25);  // within the half-second hop

}  // namespace

BENCHMARK_MAIN();
