// Speed of the frame pipeline: the fade and its plain twin, the rotation of a full mesh, and
// whole frames per render mode, next to a plain colour buffer clear as the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "scene/scene_store.h"
#include "pipeline/fade_color_buffer.h"
#include "pipeline/frame_rotation.h"
#include "pipeline/render_frame.h"

namespace {

// A unit sphere of rings x segments vertices, two faces per grid cell, normals pointing out.
void place_sphere(SceneStore& store, int rings, int segments) {
    const double pi = std::acos(-1.0);
    store.vertex_count = 0;
    for (int r = 0; r < rings; ++r) {
        // The half step keeps every ring off the poles, where all its vertices would fall on one
        // point. The sphere is left open by a small hole at each end.
        const double theta = pi * (r + 0.5) / rings;
        for (int s = 0; s < segments; ++s) {
            const double phi = 2.0 * pi * s / segments;
            const Vector3 p{static_cast<float>(std::sin(theta) * std::cos(phi)),
                            static_cast<float>(std::cos(theta)),
                            static_cast<float>(std::sin(theta) * std::sin(phi))};
            store.model_vertices[store.vertex_count] = p;
            // On a unit sphere around the origin the position is also the outward unit normal, so
            // no normal computation is needed.
            store.vertex_normals[store.vertex_count] = p;
            ++store.vertex_count;
        }
    }
    store.face_count = 0;
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Takes the segment modulo the ring size, so the last cell joins the first without
            // duplicate seam vertices: with 128 segments, at(1, 128) is 128, the start of ring 1.
            // Indices are 16-bit, so rings * segments may not exceed 65,536.
            const auto at = [&](int ring, int segment) {
                return static_cast<std::uint16_t>(ring * segments + segment % segments);
            };
            // Both faces run along their shared diagonal in opposite directions, which gives them
            // the same winding.
            store.faces[store.face_count++] = {at(r, s), at(r + 1, s), at(r, s + 1)};
            store.faces[store.face_count++] = {at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)};
        }
    }
}

void fill_light_map(SceneStore& store) {
    for (int i = 0; i < map_pixels; ++i) {
        // Splits the index of a map 512 entries wide into column and row. Halving brings each into
        // 0..255, one byte apiece: entry 5,130 is column 10, row 10 and becomes 0x400505.
        const int column = i & 511;
        const int row = i >> 9;
        store.light_map[i] = static_cast<std::uint32_t>(column / 2 | (row / 2) << 8 | 0x40 << 16);
    }
}

void fill_random(std::uint32_t* pixels) {
    // The fixed seed starts the vector fade and its plain twin from identical pixels.
    std::mt19937 random(3);
    std::generate(pixels, pixels + view_pixels,
                  [&] { return static_cast<std::uint32_t>(random()); });
}

void BM_ClearColourBuffer(benchmark::State& state) {
    auto store = make_scene_store();
    for (auto _ : state) {
        std::fill_n(store->color_buffer, view_pixels, 0u);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearColourBuffer);

void BM_Fade(benchmark::State& state, void (*fade)(std::uint32_t*, int)) {
    auto store = make_scene_store();
    fill_random(store->color_buffer);
    for (auto _ : state) {
        // The buffer is not refilled between passes, so each fade works on what the one before
        // left.
        fade(store->color_buffer, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_Fade, vector, fade_color_buffer);
BENCHMARK_CAPTURE(BM_Fade, plain, fade_color_buffer_plain);

void BM_RotateVertices65535(benchmark::State& state) {
    auto store = make_scene_store();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (std::uint32_t i = 0; i < max_mesh_count; ++i) {
        store->model_vertices[i] = {coordinate(random), coordinate(random), coordinate(random)};
    }
    std::uint32_t frame = 0;
    for (auto _ : state) {
        // Reads the model vertices and writes to a separate array, so rounding errors do not build
        // up from frame to frame. Building the rotation is part of the timed work.
        rotate_vectors(store->model_vertices, store->view_vertices, max_mesh_count,
                       frame_rotation(frame, ObjectSource::model_file));
        frame = (frame + 1) % 256;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * max_mesh_count);
}
BENCHMARK(BM_RotateVertices65535);

// One whole frame of a 128 x 128 sphere (16,384 vertices, 32,512 faces) at the start scale.
void BM_Frame(benchmark::State& state) {
    auto store = make_scene_store();
    place_sphere(*store, 128, 128);
    fill_light_map(*store);
    store->render_mode = static_cast<RenderMode>(state.range(0));
    for (auto _ : state) {
        // The scene is built once before the loop; only the frame and the counter step are timed.
        // The counter wraps at 256, so long runs average over the same views.
        render_frame(*store);
        store->frame_counter = (store->frame_counter + 1) % 256;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Arg(9)->Arg(10)->Arg(13);

}  // namespace
