// Whole frames of the sample model per render mode, prepared as start-up prepares it, next to
// a clear of the colour and depth buffers (the part of a frame that does not depend on the mesh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/model_file.h"
#include "pipeline/render_frame.h"
#include "pipeline/threaded_preparation.h"
#include "platform/files/read_whole_file.h"
#include "raster/scan/fixed_point.h"
#include "scene/scene_store.h"
#include "shading/height_map.h"
#include "shading/scene_preparation.h"
#include "shading/textures.h"
#include "support/calling_thread.h"

namespace {

const std::string sample_model = std::string(QUORAVEL_SOURCE_DIR) + "/samples/torus_knot.3ds";

// The sample model with normals, texture coordinates, both light maps, the stripe texture and
// the random height map, or nothing when it cannot be read.
std::unique_ptr<SceneStore> prepared_sample_model() {
    auto store = make_scene_store();
    std::optional<std::vector<std::uint8_t>> bytes = read_whole_file(sample_model);
    if (!bytes) return nullptr;
    keep_model_file(*store, std::move(*bytes));
    read_model_file(*store);
    prepare_new_mesh(*store);
    relight(*store, calling_thread());
    build_height_map(*store);
    make_stripe_texture(*store);
    return store;
}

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
    auto store = prepared_sample_model();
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
BENCHMARK(BM_SampleModelFrame)->ArgName("mode")->DenseRange(0, render_mode_count - 1);

}  // namespace
