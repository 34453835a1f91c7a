// Triangle rasterizers, their span loops against the one-pixel twins, the two forms of the
// masked store, and the depth-tested pass in the store's buffer layout against two buffers a
// multiple of 4,096 bytes apart.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "raster/modes/flat_triangle.h"
#include "raster/modes/float_depth_triangle.h"
#include "raster/modes/gouraud_triangle.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/simd_helpers.h"
#include "scene/scene_store.h"
#include "triangle_bench.h"

namespace {

// The baseline of the triangle benchmarks, which clear the depth buffer on every pass.
void BM_depth_clear(benchmark::State& state) {
    auto store = make_scene_store();
    for (auto _ : state) {
        // The same fill value and cell count as a fixed-point depth clear, with nothing drawn, so
        // this time can be set against the figures of the benchmarks below.
        std::fill_n(store->depth_buffer, view_pixels, depth_clear_fixed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_depth_clear);

// Every pass clears the depth buffer (see BM_depth_clear) and draws all sample triangles.
template <class Depth, class DrawTriangle>
void BM_triangles(benchmark::State& state, Depth clear, DrawTriangle draw_triangle) {
    auto store = make_scene_store();
    const auto triangles = sample_triangles();
    for (auto _ : state) {
        // The type of the clear value follows from the constant given at registration, so each
        // rasterizer has to be registered with the constant that matches its depth format,
        // fixed-point or float.
        clear_depth(*store, clear);
        for (const auto& t : triangles) draw_triangle(*store, t);
        benchmark::ClobberMemory();
    }
    // Counts triangles, so the rate is triangles per second with the depth clear included.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(triangles.size()));
}

using Corners = std::array<GouraudCorner, 3>;

BENCHMARK_CAPTURE(BM_triangles, flat, depth_clear_fixed, [](SceneStore& s, const Corners& t) {
    draw_flat_triangle(t[0].p, t[1].p, t[2].p, t[0].z, t[1].z, t[2].z, 0x808080, s.color_buffer,
                       s.depth_buffer);
});
// Registered with the float clear value, because this rasterizer keeps float depths in the depth
// buffer. The fixed-point constant would give it cells of the wrong format to compare with.
BENCHMARK_CAPTURE(BM_triangles, float_depth, depth_clear_float,
                  [](SceneStore& s, const Corners& t) {
                      draw_flat_triangle_float_depth(t[0].p, t[1].p, t[2].p, t[0].z, t[1].z, t[2].z,
                                                     0x808080, s.color_buffer, s.depth_buffer);
                  });
BENCHMARK_CAPTURE(BM_triangles, gouraud, depth_clear_fixed, [](SceneStore& s, const Corners& t) {
    draw_gouraud_triangle(t[0], t[1], t[2], s.color_buffer, s.depth_buffer);
});

template <class Loop>
void flat_row(SceneStore& s, std::int16_t y, std::int16_t length, std::int32_t z) {
    // The row starts at x = 1, so its first pixel is not on a multiple of four, and the longest
    // one, 899 pixels, ends at 900, the view width. Depth rises by 64 per pixel: 16 pixels end at
    // z + 1,024.
    draw_span<FlatShading, Loop>(FlatShading{{0x808080}}, y, 1, {z},
                                 static_cast<std::int16_t>(1 + length), {z + 64 * length},
                                 s.color_buffer, s.depth_buffer);
}

template <class Loop>
void float_depth_row(SceneStore& s, std::int16_t y, std::int16_t length, float z) {
    // The float counterpart of flat_row: depth rises by 0.25 per pixel, so 100 pixels end at z +
    // 25.
    draw_span<FloatDepthShading, Loop>(FloatDepthShading{{0x808080}}, y, 1, {z},
                                       static_cast<std::int16_t>(1 + length),
                                       {z + 0.25f * length}, s.color_buffer, s.depth_buffer);
}

template <class Loop>
void gouraud_row(SceneStore& s, std::int16_t y, std::int16_t length, std::int32_t z) {
    // Two of the colour values rise along the row (30 to 130 and 10 to 250) and one falls (200 to
    // 20), so slopes of both signs are stepped.
    draw_span<GouraudShading, Loop>(GouraudShading{}, y, 1, {z, 30, 200, 10},
                                    static_cast<std::int16_t>(1 + length),
                                    {z + 64 * length, 130, 20, 250}, s.color_buffer,
                                    s.depth_buffer);
}

#define QUORAVEL_SPAN_BENCHMARK(name, clear, row) \
    BENCHMARK_CAPTURE(BM_span_rows, name, clear, row)->Arg(3)->Arg(16)->Arg(100)->Arg(899)

// The rows come in pairs that differ only in the Loop argument. Mode, depths and lengths are the
// same, so the difference in time is that of the span loop.
QUORAVEL_SPAN_BENCHMARK(flat_groups, depth_clear_fixed, flat_row<FourPixelGroups>);
QUORAVEL_SPAN_BENCHMARK(flat_twin, depth_clear_fixed, flat_row<OnePixelAtATime>);
QUORAVEL_SPAN_BENCHMARK(float_depth_groups, depth_clear_float, float_depth_row<FourPixelGroups>);
QUORAVEL_SPAN_BENCHMARK(float_depth_twin, depth_clear_float, float_depth_row<OnePixelAtATime>);
QUORAVEL_SPAN_BENCHMARK(gouraud_groups, depth_clear_fixed, gouraud_row<FourPixelGroups>);
QUORAVEL_SPAN_BENCHMARK(gouraud_twin, depth_clear_fixed, gouraud_row<OnePixelAtATime>);

// The two forms of the masked store on a depth-tested pass over the whole view.
void byte_masked_store(void* cells, __m128i values, __m128i mask) {
    // Writes just the bytes whose mask byte has its top bit set. A lane mask of all ones or all
    // zeros therefore writes or keeps a whole 32-bit cell. The instruction needs no alignment but
    // carries a non-temporal hint, unlike an ordinary store.
    _mm_maskmoveu_si128(values, mask, static_cast<char*>(cells));
}

void load_blend_store(void* cells, __m128i values, __m128i mask) {
    // Wraps masked_store in the MaskedStore signature, so that both forms can be passed as the
    // same kind of template argument.
    masked_store(cells, values, mask);
}

using MaskedStore = void (*)(void*, __m128i, __m128i);

template <MaskedStore store_lanes_through_mask>
void depth_tested_pass(std::uint32_t* colors, std::int32_t* depths, std::int32_t z) {
    const __m128i pixels = _mm_set1_epi32(0x00808080);
    const __m128i candidate = _mm_set1_epi32(z);
    // Steps by four without a tail loop, which relies on view_pixels being a multiple of four:
    // 540,000 pixels make 135,000 groups.
    for (std::int32_t i = 0; i < view_pixels; i += 4) {
        // The mask is taken once, before either store. Colour and depth are then written through
        // the same mask, so a cell never gets one without the other.
        const __m128i pass = nearer_lanes(candidate, depths + i);
        // A group in which no lane passes skips both stores. With either benchmark argument at
        // least two lanes of a group pass, so the stores run for each group.
        if (any_lane(pass)) {
            store_lanes_through_mask(colors + i, pixels, pass);
            store_lanes_through_mask(depths + i, candidate, pass);
        }
    }
}

// range(0) = 1: every lane passes; range(0) = 2: alternate lanes, whose stored depth is 0, fail.
template <MaskedStore store_lanes_through_mask>
void BM_masked_store(benchmark::State& state) {
    auto store = make_scene_store();
    // With 1 the remainder is 0 for every cell, so all get the clear depth. With 2 the odd cells
    // get 0 and stay that way, since their lanes fail and are not written.
    const std::int32_t every = static_cast<std::int32_t>(state.range(0));
    for (std::int32_t i = 0; i < view_pixels; ++i)
        store->depth_buffer[i] = (i % every == 0) ? depth_clear_fixed : 0;
    std::int32_t z = depth_clear_fixed;
    for (auto _ : state) {
        // Each pass draws one step nearer than the last. The passing cells hold the depth of the
        // pass before, so an unchanged z would be compared with itself and the amount of writing
        // would change after the first pass.
        depth_tested_pass<store_lanes_through_mask>(store->color_buffer, store->depth_buffer, --z);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * view_pixels);
}
BENCHMARK(BM_masked_store<byte_masked_store>)->Name("BM_masked_store_maskmovdqu")->Arg(1)->Arg(2);
BENCHMARK(BM_masked_store<load_blend_store>)->Name("BM_masked_store_load_blend")->Arg(1)->Arg(2);

// A depth-tested flat pass over all 540,000 pixels, every pixel passing.
void flat_pass(std::uint32_t* colors, std::int32_t* depths, std::int32_t z) {
    for (std::int16_t y = 0; y < view_height; ++y) {
        // The same z at both ends gives a row of constant depth, so a single decrement of z by the
        // caller is enough to bring every pixel nearer.
        draw_span(FlatShading{{0x808080}}, y, 0, {z}, view_width, {z}, colors, depths);
    }
}

void BM_depth_pass_store_layout(benchmark::State& state) {
    auto store = make_scene_store();
    // Cleared once, outside the loop; the falling z keeps all pixels passing without a clear in
    // the timed part.
    std::fill_n(store->depth_buffer, view_pixels, depth_clear_fixed);
    std::int32_t z = depth_clear_fixed;
    for (auto _ : state) {
        flat_pass(store->color_buffer, store->depth_buffer, --z);
        benchmark::ClobberMemory();
    }
    // Reported because a load and an earlier store whose addresses agree in their low 12 bits can
    // be taken for a conflict by the processor, which slows the pass. The unsigned subtraction
    // gives the right remainder even if the depth buffer lies below the colour buffer, as 4,096
    // divides the range of the type.
    state.counters["distance_mod_4096"] =
        static_cast<double>((reinterpret_cast<std::uintptr_t>(store->depth_buffer) -
                             reinterpret_cast<std::uintptr_t>(store->color_buffer)) %
                            4096);
    state.SetItemsProcessed(state.iterations() * view_pixels);
}
BENCHMARK(BM_depth_pass_store_layout);

// Two separate 2,160,000-byte allocations land 0x210000 bytes apart (each is its own mapping,
// rounded to whole pages); one block with the depth cells at that offset reproduces it exactly.
void BM_depth_pass_buffers_0x210000_apart(benchmark::State& state) {
    // 2,160,000 bytes round up to 528 pages of 4,096, which is 2,162,688 or 0x210000. The colours
    // end 2,688 bytes before the depths begin, so the buffers do not overlap, and equal indices in
    // both share their low 12 address bits.
    constexpr std::size_t apart = 0x210000;
    constexpr std::size_t buffer_bytes = view_pixels * sizeof(std::uint32_t);
    auto* block = static_cast<std::uint8_t*>(std::aligned_alloc(4096, apart + buffer_bytes));
    auto* colors = reinterpret_cast<std::uint32_t*>(block);
    auto* depths = reinterpret_cast<std::int32_t*>(block + apart);
    // Filling both buffers also touches their pages before the timed loop, so first-access page
    // faults stay out of the figure.
    std::fill_n(colors, view_pixels, 0u);
    std::fill_n(depths, view_pixels, depth_clear_fixed);
    std::int32_t z = depth_clear_fixed;
    for (auto _ : state) {
        flat_pass(colors, depths, --z);
        benchmark::ClobberMemory();
    }
    // Both pointers lead into the one block, so a single free releases colours and depths
    // together.
    std::free(block);
    state.SetItemsProcessed(state.iterations() * view_pixels);
}
BENCHMARK(BM_depth_pass_buffers_0x210000_apart);

}  // namespace
