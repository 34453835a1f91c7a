// The scenes the whole-frame benchmarks draw, prepared as start-up prepares a model, and the
// timed loop of their frames in one render mode.
#pragma once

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

inline const std::string sample_model = std::string(QUORAVEL_SOURCE_DIR) + "/samples/torus_knot.3ds";

// Normals, texture coordinates, both light maps, the random height map and the stripe texture
// of the mesh in the store.
inline void finish_start_up(SceneStore& store) {
    prepare_new_mesh(store);
    relight(store, calling_thread());
    build_height_map(store);
    make_stripe_texture(store);
}

// The model file at path so prepared, or nothing when it cannot be read.
inline std::unique_ptr<SceneStore> prepared_model(const std::string& path) {
    auto store = make_scene_store();
    std::optional<std::vector<std::uint8_t>> bytes = read_whole_file(path);
    if (!bytes) return nullptr;
    keep_model_file(*store, std::move(*bytes));
    read_model_file(*store);
    finish_start_up(*store);
    return store;
}

// The sample model so prepared, or nothing when it cannot be read.
inline std::unique_ptr<SceneStore> prepared_sample_model() { return prepared_model(sample_model); }

// Frames of the scene in the render mode of the benchmark's argument, the frame counter running
// on as the main loop runs it; an error when there is no scene.
inline void time_frames(benchmark::State& state, SceneStore* store) {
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
