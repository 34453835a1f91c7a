// Frames whose corners lie far outside the view, in every render mode: two fans of 65,535
// faces that all share one vertex at NaN (projected to -32,768 on both axes), one on a ring of
// 65,534 vertices and one on a ring of 100 whose slivers meet hundreds of rows, and the sample model
// zoomed in twenty times with F3. Their cost is bounded by the view and the face count.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/model_file.h"
#include "pipeline/render_frame.h"
#include "pipeline/threaded_preparation.h"
#include "platform/files/read_whole_file.h"
#include "scene/scene_store.h"
#include "shading/height_map.h"
#include "shading/scene_preparation.h"
#include "shading/textures.h"
#include "support/calling_thread.h"
#include "support/nan_fan.h"

namespace {

const std::string sample_model = std::string(QUORAVEL_SOURCE_DIR) + "/samples/torus_knot.3ds";

void finish_start_up(SceneStore& store) {
    prepare_new_mesh(store);
    relight(store, calling_thread());
    build_height_map(store);
    make_stripe_texture(store);
}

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
    auto store = make_scene_store();
    std::optional<std::vector<std::uint8_t>> bytes = read_whole_file(sample_model);
    if (!bytes) return nullptr;
    keep_model_file(*store, std::move(*bytes));
    read_model_file(*store);
    finish_start_up(*store);
    for (int press = 0; press < 20; ++press) store->view_scale = store->view_scale * zoom_in_factor;
    return store;
}

template <auto make_scene>
void BM_FarCornerFrame(benchmark::State& state) {
    auto store = make_scene();
    if (!store) {
        state.SkipWithError(("cannot read " + sample_model).c_str());
        return;
    }
    store->render_mode = static_cast<RenderMode>(state.range(0));
    for (auto _ : state) {
        render_frame(*store);
        store->frame_counter = (store->frame_counter + 1) % 256;
        benchmark::ClobberMemory();
    }
    state.counters["faces"] = store->face_count;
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
