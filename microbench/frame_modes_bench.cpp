// Whole frames of the sample model per render mode, prepared as start-up prepares it, next to
// a clear of the colour and depth buffers (the part of a frame that does not depend on the mesh).
#include <algorithm>

#include "prepared_scenes.h"
#include "raster/scan/fixed_point.h"

namespace {

void BM_ClearColourAndDepth(benchmark::State& state) {
    auto store = make_scene_store();
    for (auto _ : state) {
        std::fill_n(store->color_buffer, view_pixels, 0u);
        std::fill_n(store->depth_buffer, view_pixels, depth_clear_fixed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearColourAndDepth);

// The frame counter runs through a whole turn, so the figure is the mean over all views.
void BM_SampleModelFrame(benchmark::State& state) {
    time_frames(state, prepared_sample_model().get());
}
BENCHMARK(BM_SampleModelFrame)->ArgName("mode")->DenseRange(0, render_mode_count - 1);

}  // namespace
