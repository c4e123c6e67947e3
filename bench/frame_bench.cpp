// One frame of the engine with 2,000 UI images, half of them tweening (endless ping-pong moves
// and fades) and 200 routines waiting a frame or a few seconds: CPU time per frame and heap
// allocations per frame in steady state (the goal is none). Figures only; nothing is asserted.
#include <benchmark/benchmark.h>

#include "engine/core/allocation_hook.h"

#include <vector>

#include "engine/core/main_thread.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

constexpr int kImages = 2000;
constexpr int kPerPanel = 50;
constexpr int kRoutines = 200;

// Never finishes, so the number of routines stays steady. Even indices wake every frame; odd ones
// sleep 0.5 to 4.5 s, for example index 7 waits 0.5 + 7 % 5 = 2.5 s.
Routine Idle(int index) {
    for (;;) {
        if (index % 2 == 0) {
            co_await NextFrame();
        } else {
            co_await Seconds(0.5f + static_cast<float>(index % 5));
        }
    }
}

// `root` owns the whole tree and `canvas` only points into it, so `canvas` must not be used once
// `root` is destroyed.
struct Scene {
    std::unique_ptr<Node> root = Node::CreateRoot("root");
    Canvas* canvas = nullptr;

    Scene() {
        Time::UseVirtual(true);
        Time::Reset();
        const uint8_t white[4 * 16 * 16] = {};
        auto texture = Texture::FromPixels(16, 16, white, "cell");
        canvas = root->AddChild<Canvas>("Canvas");
        int made = 0;
        // `made` runs on across panels: 2000 images at 50 each give 40 panels, with y from -500 to
        // 475.
        for (int p = 0; made < kImages; ++p) {
            auto* panel = canvas->AddChild<UINode>("panel" + std::to_string(p));
            panel->SetSize({1920, 40});
            panel->SetAnchoredPosition({0, -500.0f + 25 * p});
            for (int i = 0; i < kPerPanel && made < kImages; ++i, ++made) {
                auto* image = panel->AddChild<Image>("Image" + std::to_string(i));
                image->sprite = texture;
                image->SetSize({30, 30});
                image->SetAnchoredPosition({-900.0f + 36 * i, 0});
                // Even images stay still. Of the odd ones, remainder 1 moves and remainder 3
                // fades, 500 of each.
                if (made % 2 == 0) continue;
                if (made % 4 == 1) {
                    // The target is relative to the image's own position, and endless loops keep
                    // the tween count constant while measuring.
                    Tweens::MoveLocalY(image, image->localPosition.y + 12, 1.2f)
                        .Ease(Ease::InOutQuad)
                        .Loops(-1, LoopType::Yoyo);
                } else {
                    Tweens::Fade(image, 0.2f, 0.8f).Loops(-1, LoopType::Yoyo);
                }
            }
        }
        // 200 routines over 40 panels make five each; as 40 is even, panels with even numbers get
        // the every-frame routines and the others the timed ones.
        for (int i = 0; i < kRoutines; ++i) canvas->Child(i % canvas->ChildCount())->StartRoutine(Idle(i));
    }

    // The frame loop's core steps, in its order.
    void Update() {
        // The clock moves first because the tweens below read its delta; layout comes last so that
        // it sees what they moved.
        Time::BeginFrame();
        MainThread::Drain();
        root->UpdateTree();
        RoutineScheduler::Main().ResumeFrame();
        TweenManager::Main().Step(Time::DeltaTime());
        canvas->UpdateLayout();
    }
    // Kept apart from Update so that drawing can run in between, before destroyed nodes are
    // flushed.
    void EndFrame() {
        RoutineScheduler::Main().ResumeEndOfFrame();
        Node::FlushDestroyed();
    }
};

void Measure(benchmark::State& state, bool draw) {
    // The benchmark library may call this several times with different iteration counts; each call
    // builds a fresh scene.
    Scene scene;
    std::unique_ptr<Renderer> renderer = draw ? Renderer::Offscreen(1920, 1080) : nullptr;
    auto frame = [&] {
        scene.Update();
        if (renderer) {
            renderer->BeginFrame(Color::Black());
            Canvas::DrawAll(*renderer);
            renderer->EndFrame();
        }
        scene.EndFrame();
    };
    for (int i = 0; i < 120; ++i) frame();  // warm-up: pools and buffers reach their size
    // Read after the warm-up, so building the scene and growing the buffers are not counted.
    long before = heapAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // Taken before the counters are filled in, as adding those can allocate too.
    long allocated = heapAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    // Both counts are read while the scene still lives; 1000 tweens and 200 routines show that the
    // full load was running.
    state.counters["tweens"] = static_cast<double>(TweenManager::Main().ActiveCount());
    state.counters["routines"] = static_cast<double>(RoutineScheduler::Main().RunningCount());
    Node::DestroyRoot(std::move(scene.root));
}

void BM_FrameUpdate(benchmark::State& state) {
    Measure(state, false);
}
void BM_FrameUpdateAndSoftwareDraw(benchmark::State& state) {
    Measure(state, true);
}

BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateAndSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
