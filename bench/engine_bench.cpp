// The engine's per-frame paths: posting input, the end-of-frame advance, and
// walking the indexed lists forward.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/Input.h"
#include "engine/Types.h"

namespace {

// One frame of typical input: a pointer move, a click and a typed key.
void BM_InputFrame(benchmark::State& state) {
    std::unique_ptr<Input> in(new Input());
    int x = 0;
    for (auto _ : state) {
        ++x;
        in->SendEvent(131, 1);
        in->SendEvent(132, 1);
        in->SendEvent(133, x & 1023);
        in->SendEvent(134, x & 511);
        in->SendEvent(128, 1);
        in->SendEvent(128, 3);
        in->SendEvent(30, 1);
        in->SendEvent(150, 'a');
        in->ChangeKeyState();
        benchmark::DoNotOptimize(in->values[128]);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_InputFrame);

// A burst of events in one frame; arg = events.
void BM_SendEventBurst(benchmark::State& state) {
    std::unique_ptr<Input> in(new Input());
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) in->SendEvent(1 + i % 211, (i & 1) ? 3 : 1);
        in->ChangeKeyState();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SendEventBurst)->Arg(16)->Arg(512)->Arg(4096);

// ChangeKeyState after a frame without events.
void BM_ChangeKeyStateIdle(benchmark::State& state) {
    std::unique_ptr<Input> in(new Input());
    for (auto _ : state) {
        in->ChangeKeyState();
        benchmark::DoNotOptimize(in->queueCount);
    }
}
BENCHMARK(BM_ChangeKeyStateIdle);

// Walking a list by increasing index; arg = length. The cursor makes it
// linear: time per element should stay flat as the length grows.
void BM_ListForwardWalk(benchmark::State& state) {
    list<int> l;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) l.New(i);
    for (auto _ : state) {
        long sum = 0;
        for (uint32_t i = 0; i < l.count; ++i) sum += l[static_cast<int>(i)];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
    l.DeleteAll();
}
BENCHMARK(BM_ListForwardWalk)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);

// Walking backwards restarts from the first element each time (quadratic):
// shown for comparison with the forward walk.
void BM_ListBackwardWalk(benchmark::State& state) {
    list<int> l;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) l.New(i);
    for (auto _ : state) {
        long sum = 0;
        for (int i = n - 1; i >= 0; --i) sum += l[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
    l.DeleteAll();
}
BENCHMARK(BM_ListBackwardWalk)->Arg(8)->Arg(64)->Arg(1024);

// Trigger-name lookups in the 1000-bucket table.
void BM_HashLookup(benchmark::State& state) {
    std::unique_ptr<hash<int>> h(new hash<int>());
    char name[32];
    for (int i = 0; i < 171; ++i) {
        snprintf(name, sizeof(name), "Trigger%03d", i);
        h->New(name, i);
    }
    int i = 0;
    for (auto _ : state) {
        snprintf(name, sizeof(name), "Trigger%03d", i++ % 171);
        benchmark::DoNotOptimize(*(*h)[name]);
    }
    h->DeleteAll();
}
BENCHMARK(BM_HashLookup);

}  // namespace

BENCHMARK_MAIN();
