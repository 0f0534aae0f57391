// Text measuring and line layout: what a screen of labels, the status bar
// and word wrapping do every frame.
#include <benchmark/benchmark.h>

#include "engine/Model.h"
#include "engine/Text.h"

namespace {

// A font of every printable ASCII character with varied widths, built
// without a texture.
struct BenchFont {
    font f;
    BenchFont() {
        f.size = 0.0833f;
        f.letterSpacing = -0.05f;
        for (int c = 32; c < 127; ++c) {
            f.widths[c] = 0.3f + (c % 7) * 0.05f;
            f.glyphs[c] = new mesh();
            f.glyphs[c]->Init(1, MESH_QUADS, nullptr);
        }
    }
};

const char* const kLine = "Congratulations! You won $12,500 and a trip to San Francisco: {1024x768}";

void BM_LineLength(benchmark::State& state) {
    BenchFont b;
    txt engine;
    for (auto _ : state) benchmark::DoNotOptimize(engine.LineLength(kLine, &b.f));
}
BENCHMARK(BM_LineLength);

void BM_LayoutLineCentred(benchmark::State& state) {
    BenchFont b;
    txt engine;
    GlyphPlacement placed[128];
    for (auto _ : state) {
        unsigned n = engine.LayoutLine(kLine, vertex(0, 0, 0), &b.f, ALIGN_CENTER, 1.0f, placed, 128);
        benchmark::DoNotOptimize(placed[n - 1].centre.x);
    }
}
BENCHMARK(BM_LayoutLineCentred);

}  // namespace
