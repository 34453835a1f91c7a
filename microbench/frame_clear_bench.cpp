// Speed of the buffer clear of a frame (colour to black, depth to its clear value) on one
// thread, next to a plain memset of the same bytes as its floor.
#include <benchmark/benchmark.h>

#include <cstring>

#include "pipeline/frame_threads.h"
#include "pipeline/render_frame.h"
#include "scene/scene_store.h"

namespace {

void BM_ClearFrameBuffers(benchmark::State& state) {
    auto store = make_scene_store();
    FrameThreads one_thread(1);
    for (auto _ : state) {
        clear_frame_buffers(*store, one_thread);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearFrameBuffers);

void BM_ClearFrameBuffersMemsetFloor(benchmark::State& state) {
    auto store = make_scene_store();
    for (auto _ : state) {
        std::memset(store->color_buffer, 0, sizeof(store->color_buffer));
        std::memset(store->depth_buffer, 0x13, sizeof(store->depth_buffer));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearFrameBuffersMemsetFloor);

}  // namespace
