// Start-up and TAB work of the shading subsystem: both light maps and the vertex normals of
// the largest mesh.
#include <benchmark/benchmark.h>

#include <random>

#include "app/scene_store.h"
#include "shading/light_maps.h"
#include "shading/lights.h"
#include "shading/normals.h"

namespace {

// Normalising the directions happens once, ahead of the loop, so the timing covers the map build
// alone. Each pass builds into the same store again, and DoNotOptimize on element 0 gives the
// result a use the compiler has to respect.
void BM_BuildLightMap(benchmark::State& state) {
    auto store = make_scene_store();
    normalise_light_directions(*store);
    for (auto _ : state) {
        build_light_map(*store);
        benchmark::DoNotOptimize(store->light_map[0]);
    }
}
BENCHMARK(BM_BuildLightMap)->Unit(benchmark::kMillisecond);

void BM_BuildSpotMap(benchmark::State& state) {
    auto store = make_scene_store();
    normalise_light_directions(*store);
    for (auto _ : state) {
        build_spot_map(*store);
        benchmark::DoNotOptimize(store->spot_map[0]);
    }
}
BENCHMARK(BM_BuildSpotMap)->Unit(benchmark::kMillisecond);

// 65,535 faces, the most a 16-bit face count allows, over 32,768 vertices.
std::unique_ptr<SceneStore> largest_mesh_store() {
    auto store = make_scene_store();
    // The fixed seed yields the same mesh in each run, and since braced lists are evaluated left
    // to right, the draws also reach the same coordinates and indices.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    // The upper bound is inclusive: 32,767 is the last of the 32,768 vertices set below, so the
    // bound and vertex_count have to change together. One face may draw the same vertex twice.
    std::uniform_int_distribution<int> index(0, 32767);
    store->vertex_count = 32768;
    store->face_count = 65535;
    for (int v = 0; v < store->vertex_count; ++v) {
        store->model_vertices[v] = {coordinate(random), coordinate(random), coordinate(random)};
    }
    for (int f = 0; f < store->face_count; ++f) {
        store->faces[f] = {static_cast<std::uint16_t>(index(random)),
                           static_cast<std::uint16_t>(index(random)),
                           static_cast<std::uint16_t>(index(random))};
    }
    // Runs outside the timed loops, so the vertex normal benchmark starts from a store whose face
    // normals are already computed.
    compute_face_normals(*store);
    return store;
}

void BM_ComputeFaceNormalsLargestMesh(benchmark::State& state) {
    auto store = largest_mesh_store();
    for (auto _ : state) {
        compute_face_normals(*store);
        benchmark::DoNotOptimize(store->face_normals[0]);
    }
}
BENCHMARK(BM_ComputeFaceNormalsLargestMesh)->Unit(benchmark::kMillisecond);

void BM_ComputeVertexNormalsLargestMesh(benchmark::State& state) {
    auto store = largest_mesh_store();
    for (auto _ : state) {
        compute_vertex_normals(*store);
        benchmark::DoNotOptimize(store->vertex_normals[0]);
    }
}
BENCHMARK(BM_ComputeVertexNormalsLargestMesh)->Unit(benchmark::kMillisecond);

}  // namespace
