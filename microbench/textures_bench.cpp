// The texture work of start-up and of F5 to F7: the logo texture, the height map from either
// source, and the texture coordinates of a mesh the size of the sample model.
#include <benchmark/benchmark.h>

#include <random>

#include "scene/scene_store.h"
#include "shading/height_map.h"
#include "shading/tex_coords.h"
#include "shading/textures.h"
#include "support/random_mesh.h"

namespace {

// samples/torus_knot.3ds has 3,072 vertices and 6,144 faces.
constexpr std::uint16_t sample_vertex_count = 3072;
constexpr std::uint16_t sample_face_count = 6144;

void repeat(benchmark::State& state, SceneStore& store, void (*routine)(SceneStore&)) {
    for (auto _ : state) {
        routine(store);
        benchmark::ClobberMemory();
    }
}

void BM_LogoTexture(benchmark::State& state) {
    auto store = make_scene_store();
    repeat(state, *store, make_logo_texture);
}
BENCHMARK(BM_LogoTexture)->Unit(benchmark::kMicrosecond);

void BM_HeightMap(benchmark::State& state) {
    auto store = make_scene_store();
    make_stripe_texture(*store);
    store->height_source = static_cast<std::uint8_t>(state.range(0));
    repeat(state, *store, build_height_map);
}
BENCHMARK(BM_HeightMap)
    ->ArgName("source")
    ->Arg(height_from_random)
    ->Arg(height_from_texture_grey)
    ->Unit(benchmark::kMillisecond);

void BM_SampleSizedTexCoords(benchmark::State& state) {
    auto store = make_scene_store();
    std::mt19937 random(7);
    fill_random_mesh(*store, sample_vertex_count, sample_face_count, random);
    store->texture_projection = static_cast<std::uint8_t>(state.range(0));
    repeat(state, *store, compute_tex_coords);
}
BENCHMARK(BM_SampleSizedTexCoords)
    ->ArgName("projection")
    ->DenseRange(0, texture_projection_count - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
