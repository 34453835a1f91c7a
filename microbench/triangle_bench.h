// What the triangle benchmarks share, so that the figures of one rasterizer stand next to
// another's: the sample faces, the depth clear and the span-row pass.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "raster/modes/gouraud_triangle.h"
#include "scene/scene_store.h"
#include "scene/view_constants.h"

// Mesh-sized faces: 4,000 triangles with sides up to about 40 pixels, some across the edges of
// the view, with corner colours and depths.
inline std::vector<std::array<GouraudCorner, 3>> sample_triangles() {
    std::mt19937 rng(4000);
    std::uniform_int_distribution<int> centre_x(-20, view_width + 20);
    std::uniform_int_distribution<int> centre_y(-20, view_height + 20);
    std::uniform_int_distribution<int> offset(-20, 20);
    std::uniform_int_distribution<int> depth(700, 1300);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<std::array<GouraudCorner, 3>> triangles(4000);
    for (auto& t : triangles) {
        const int cx = centre_x(rng);
        const int cy = centre_y(rng);
        for (GouraudCorner& c : t) {
            c = {{static_cast<std::int16_t>(cx + offset(rng)),
                  static_cast<std::int16_t>(cy + offset(rng))},
                 static_cast<std::int16_t>(depth(rng)),
                 static_cast<std::uint16_t>(channel(rng)),
                 static_cast<std::uint16_t>(channel(rng)),
                 static_cast<std::uint16_t>(channel(rng))};
        }
    }
    return triangles;
}

// Clears the depth cells to a 24.8 or a single-precision value.
template <class Depth>
void clear_depth(SceneStore& store, Depth clear) {
    std::fill_n(store.depth_buffer, view_pixels, std::bit_cast<std::int32_t>(clear));
}

// Span loops against their twins: 600 rows of range(0) pixels from x = 1 (unaligned), each pass
// one unit nearer than the last, so that every pixel is tested and written.
template <class Depth, class DrawRow>
void BM_span_rows(benchmark::State& state, Depth clear, DrawRow draw_row) {
    auto store = make_scene_store();
    clear_depth(*store, clear);
    const auto length = static_cast<std::int16_t>(state.range(0));
    Depth z = clear;
    for (auto _ : state) {
        z -= 1;
        for (std::int16_t y = 0; y < view_height; ++y) draw_row(*store, y, length, z);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * view_height * length);
}
