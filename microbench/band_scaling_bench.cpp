// Band threads against the machine. The faces of one store drawn by N band threads, beside N
// stores whose faces are drawn each on a thread of its own at the same time, work that shares
// nothing and waits for no one: as far as those copies slow down with N, the machine does
// (shared cache, memory, clocks, other programs), and the band threads cannot do better.
// The mesh is the sample, or the model file that QUORAVEL_BENCH_MODEL names; the render mode
// is the argument. Real time: a copy's time per frame, the band threads' time per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/draw_faces.h"
#include "pipeline/frame_threads.h"
#include "pipeline/render_frame.h"
#include "prepared_scenes.h"

namespace {

std::string bench_model() {
    const char* path = std::getenv("QUORAVEL_BENCH_MODEL");
    return path != nullptr ? path : sample_model;
}

// The faces of frames 0 to 255 in turn, each after its clear and vertex work (not timed).
void time_faces(benchmark::State& state, SceneStore& store, FrameThreads& threads) {
    store.render_mode = static_cast<RenderMode>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        clear_frame_buffers(store, threads);
        transform_frame_vertices(store, threads);
        state.ResumeTiming();
        draw_faces(store, threads);
        store.frame_counter = (store.frame_counter + 1) % 256;
        benchmark::ClobberMemory();
    }
}

void BM_FacesOfCopiesOnThreadsOfTheirOwn(benchmark::State& state) {
    static std::vector<std::unique_ptr<SceneStore>> stores(64);
    auto& store = stores[static_cast<std::size_t>(state.thread_index())];
    if (!store) store = prepared_model(bench_model());
    if (!store) {
        state.SkipWithError(("cannot read " + bench_model()).c_str());
        return;
    }
    FrameThreads calling_thread_only(1);
    time_faces(state, *store, calling_thread_only);
}
BENCHMARK(BM_FacesOfCopiesOnThreadsOfTheirOwn)
    ->ArgName("mode")->Arg(1)->Arg(2)->Arg(7)
    ->ThreadRange(1, 8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FacesOnBandThreads(benchmark::State& state) {
    static const std::unique_ptr<SceneStore> store = prepared_model(bench_model());
    if (!store) {
        state.SkipWithError(("cannot read " + bench_model()).c_str());
        return;
    }
    FrameThreads threads(static_cast<std::uint32_t>(state.range(1)));
    time_faces(state, *store, threads);
}
BENCHMARK(BM_FacesOnBandThreads)
    ->ArgNames({"mode", "threads"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 10}, {1, 2, 4, 8}})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
