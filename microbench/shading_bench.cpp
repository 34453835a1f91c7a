// Start-up and TAB work of the shading subsystem: both light maps and the normals of the
// largest mesh.
#include <benchmark/benchmark.h>

#include <random>

#include "scene/scene_store.h"
#include "shading/light_maps.h"
#include "shading/lights.h"
#include "shading/normals.h"
#include "support/random_mesh.h"

namespace {

using StoreRoutine = void (*)(SceneStore&);

void BM_BuildMap(benchmark::State& state, StoreRoutine build) {
    auto store = make_scene_store();
    normalise_light_directions(*store);
    for (auto _ : state) {
        build(*store);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_BuildMap, light_map, build_light_map)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildMap, spot_map, build_spot_map)->Unit(benchmark::kMillisecond);

// 65,535 faces, the most a 16-bit face count allows, over 32,768 vertices.
void BM_NormalsOfLargestMesh(benchmark::State& state, StoreRoutine compute) {
    auto store = make_scene_store();
    std::mt19937 random(7);
    fill_random_mesh(*store, 32768, 65535, random);
    compute_face_normals(*store);
    for (auto _ : state) {
        compute(*store);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_NormalsOfLargestMesh, face_normals, compute_face_normals)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NormalsOfLargestMesh, vertex_normals, compute_vertex_normals)
    ->Unit(benchmark::kMillisecond);

}  // namespace
