// Frames whose corners lie far outside the view, in every render mode: two fans of 65,535
// faces that all share one vertex at NaN (projected to -32,768 on both axes), one on a ring of
// 65,534 vertices and one on a ring of 100 whose slivers meet hundreds of rows, and the sample model
// zoomed in twenty times with F3. Their cost is bounded by the view and the face count.
#include <memory>

#include "prepared_scenes.h"
#include "support/nan_fan.h"

namespace {

std::unique_ptr<SceneStore> nan_fan() {
    auto store = make_scene_store();
    place_nan_fan(*store);
    finish_start_up(*store);
    return store;
}

std::unique_ptr<SceneStore> small_ring_nan_fan() {
    auto store = make_scene_store();
    place_small_ring_nan_fan(*store);
    finish_start_up(*store);
    return store;
}

std::unique_ptr<SceneStore> zoomed_sample_model() {
    auto store = prepared_sample_model();
    if (!store) return nullptr;
    for (int press = 0; press < 20; ++press) store->view_scale = store->view_scale * zoom_in_factor;
    return store;
}

template <auto make_scene>
void BM_FarCornerFrame(benchmark::State& state) {
    time_frames(state, make_scene().get());
}
BENCHMARK(BM_FarCornerFrame<nan_fan>)
    ->Name("BM_NanFanFrame")
    ->ArgName("mode")
    ->DenseRange(0, render_mode_count - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarCornerFrame<small_ring_nan_fan>)
    ->Name("BM_SmallRingNanFanFrame")
    ->ArgName("mode")
    ->DenseRange(0, render_mode_count - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarCornerFrame<zoomed_sample_model>)
    ->Name("BM_SampleModelZoomedTwentyTimesFrame")
    ->ArgName("mode")
    ->DenseRange(0, render_mode_count - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
