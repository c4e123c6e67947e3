// One frame of the word driving game while the road scrolls and the car jumps now and then:
// update, routines, tweens and the physics step (no drawing), at 1920 x 1080 on the virtual
// clock. Reports CPU time per frame, heap allocations per frame in steady state and the nodes
// created or destroyed while driving (the goals: update <= 0.2 ms, none, none). Figures only.
#include <benchmark/benchmark.h>

#include "engine/core/allocation_hook.h"

#include <cstdio>
#include <memory>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "games/driving/game08_main_layout.h"
#include "games/driving/game08_player_controller.h"

namespace {

constexpr int kWarmUpFrames = 60 * 20;  // every panel recycled at least once
constexpr int kJumpEvery = 90;          // frames between two taps

int CountNodes(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.Children()) count += CountNodes(*child);
    return count;
}

struct DrivingScene {
    std::unique_ptr<engine::Canvas> canvas;
    Game08Main* game = nullptr;
    long frame = 0;

    DrivingScene() {
        engine::Time::UseVirtual(true);
        engine::Time::Reset();
        engine::Screen::SetResolution(1920, 1080);
        engine::Canvas::SetScreenSize({1920, 1080});
        engine::Random::Shared().Seed(11);
        canvas = engine::Node::CreateRoot<engine::Canvas>("Canvas");
        game = Game08MainLayout::Build(canvas.get());
        WordGameData::WordGame02Data record;
        record.level = "LOW";
        for (const char* word : {"sun", "cloud", "rain", "snow", "rainbow", "moon", "star", "wind"})
            record.data.push_back({word, "", word, word, ""});
        game->SetData(record, nullptr);
        game->ShowWithMotion(MotionType::LR);
        game->Initialize();
        game->StartGame();
        // Judging a touch is not driving: the items stay on the road and the car passes them.
        Game08Main::ON_CHECK_EXAMPLE = nullptr;
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    ~DrivingScene() { engine::Node::DestroyRoot(std::move(canvas)); }

    void Frame() {
        engine::Time::BeginFrame();
        if (++frame % kJumpEvery == 0) game->Player()->Jump();
        canvas->UpdateTree();
        engine::RoutineScheduler::Main().ResumeFrame();
        engine::TweenManager::Main().Step(engine::Time::DeltaTime());
        engine::PhysicsWorld::Main().Step(engine::Time::DeltaTime());
        engine::RoutineScheduler::Main().ResumeEndOfFrame();
        engine::Node::FlushDestroyed();
    }
};

void BM_DrivingFrame(benchmark::State& state) {
    DrivingScene scene;
    const int nodesBefore = CountNodes(*scene.canvas);
    const long allocationsBefore = engine::heapAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    const long allocations = engine::heapAllocations.load() - allocationsBefore;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["nodes_changed"] = CountNodes(*scene.canvas) - nodesBefore;
    std::printf("driving: %ld frames, %ld heap allocations, %d nodes before, %d after\n", frames, allocations,
                nodesBefore, CountNodes(*scene.canvas));
}
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
