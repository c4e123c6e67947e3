// The canvas passes on 2,000 images in 40 rows: the per-frame layout check and a hit test of a
// point (done on every pointer move). Figures only.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// Images are 30 wide every 38 units and rows 25 tall every 27, so there are gaps between them. The
// last image of a row is placed at 20 + 38 * 49 = 1882.
struct Rows {
    std::unique_ptr<Canvas> canvas = Node::CreateRoot<Canvas>("Canvas");

    Rows() {
        for (int r = 0; r < 40; ++r) {
            auto* row = canvas->AddChild<UINode>("row" + std::to_string(r));
            // Stretched between the parent's left and right edges, so a change of canvas width
            // changes each row's width too.
            row->SetAnchors({0, 0}, {1, 0});
            row->SetSizeDelta({0, 25});
            row->SetAnchoredPosition({0, 13.0f + 27 * r});
            for (int i = 0; i < 50; ++i) {
                auto* image = row->AddChild<Image>("Image" + std::to_string(i));
                image->SetAnchors({0, 0.5f}, {0, 0.5f});
                image->SetSize({30, 25});
                image->SetAnchoredPosition({20.0f + 38 * i, 0});
            }
        }
    }
    ~Rows() { Node::DestroyRoot(std::move(canvas)); }
};

void BM_LayoutPassUnchanged(benchmark::State& state) {
    Rows rows;
    for (auto _ : state) rows.canvas->UpdateLayout();
}
BENCHMARK(BM_LayoutPassUnchanged);

void BM_LayoutPassAfterScreenResize(benchmark::State& state) {
    Rows rows;
    bool wide = false;
    for (auto _ : state) {
        // The width flips on each pass; setting the same size again would measure the unchanged
        // case instead.
        wide = !wide;
        Canvas::SetScreenSize(wide ? Vec2{2560, 1080} : Vec2{1920, 1080});
        rows.canvas->UpdateLayout();
    }
    // The screen size is shared by all canvases and outlives this one, so it is put back for the
    // next benchmark.
    Canvas::SetScreenSize({1920, 1080});
}
BENCHMARK(BM_LayoutPassAfterScreenResize);

void BM_RaycastAll(benchmark::State& state) {
    Rows rows;
    std::vector<UINode*> hits;
    for (auto _ : state) {
        // The vector is kept across passes, so its storage can be reused.
        EventSystem::RaycastAll({500, 500}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
