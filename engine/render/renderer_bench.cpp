// Drawing and text costs on the software (headless) renderer, with heap allocations counted.
#include <benchmark/benchmark.h>

#include "engine/core/allocation_hook.h"

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// EndFrame defaults to a full redraw, so each pass draws all the quads although the frames are
// identical.
void BM_TexturedQuadsFrame(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    auto renderer = Renderer::Offscreen(1920, 1080);
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    auto texture = Texture::FromPixels(64, 64, pixels.data(), "tile");
    auto frame = [&] {
        renderer->BeginFrame(Color::Black());
        for (int i = 0; i < quads; ++i) {
            // Steps of 37 and 53 pixels, wrapped near the frame's edges, spread the quads without
            // random numbers, so each run draws the same picture.
            const Vec2 at{static_cast<float>(i * 37 % 1900), static_cast<float>(i * 53 % 1060)};
            // Every fourth quad is turned by 15 degrees; the others take the path that snaps to
            // whole pixels.
            renderer->DrawQuad(texture.get(), at, {64, 64}, static_cast<float>(i % 4 ? 0 : 15), {0.5f, 0.5f},
                               Color{1, 1, 1, 0.8f});
        }
        renderer->EndFrame();
    };
    frame();  // warm-up: uploads and buffers
    // Read after the warm-up, so the count leaves out buffers that grow only once.
    const long before = heapAllocations.load();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(heapAllocations.load() - before) / state.iterations());
}
BENCHMARK(BM_TexturedQuadsFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LayoutSentence(benchmark::State& state) {
    TextStyle style;
    style.fontSize = 66;
    style.characterSpacing = -5;
    style.box = {1200, 0};
    style.wordWrap = true;
    // One layout before timing, so that first-use costs stay out of the loop.
    benchmark::DoNotOptimize(TextLayout::Layout("warm", style));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TextLayout::Layout("I can see a <color #E4007F>yellow</color> duck on the pond.", style));
    }
}
BENCHMARK(BM_LayoutSentence)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
