// The rasterizers of map coordinates with single-precision slopes (bump mapping, double texture
// mapping, bump and texture mapping) on the sample faces of the triangle benchmarks
// (triangle_bench.h), and their spans, double texture mapping's four-pixel loop beside its
// one-pixel twin.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <tuple>
#include <type_traits>
#include <vector>

#include "raster/modes/bump_texture_triangle.h"
#include "raster/modes/bump_triangle.h"
#include "raster/modes/double_texture_triangle.h"
#include "raster/modes/height_slopes.h"
#include "raster/scan/fixed_point.h"
#include "scene/scene_store.h"
#include "triangle_bench.h"

namespace {

using Corners = std::array<BumpTextureCorner, 3>;

// The sample faces with map coordinates within 20 texels of each other, as on a mesh; the
// texture coordinate also serves as the height-map coordinate, as the face dispatch hands it.
std::vector<Corners> sample_map_faces() {
    // One generator with a fixed seed feeds both lambdas by reference, so the faces are the same
    // on each call, and adding or moving a draw changes all the coordinates after it.
    std::mt19937 rng(511);
    const auto within = [&](int last) { return std::uniform_int_distribution<int>(0, last)(rng); };
    // Moves a centre by up to 20 either way and clamps the result to 0..last, which keeps corners
    // near the border inside the range: centre 5 with offset -20 gives 0, and centre 512 with
    // offset 20 and last 512 gives 512.
    const auto near = [&](int centre, int last) {
        const int offset = std::uniform_int_distribution<int>(-20, 20)(rng);
        return static_cast<std::int16_t>(std::clamp(centre + offset, 0, last));
    };
    std::vector<Corners> faces;
    for (const auto& t : sample_triangles()) {
        // One centre per face and map, drawn before the corner loop, so that the three corners
        // stay close together in each map.
        const int tu = within(512), tv = within(512), nu = within(510), nv = within(510);
        Corners face;
        for (int k = 0; k < 3; ++k) {
            const TexCoord texture{near(tu, 512), near(tv, 512)};
            face[k] = {t[k].p, t[k].z, texture, {near(nu, 510), near(nv, 510)}, texture};
        }
        faces.push_back(face);
    }
    return faces;
}

// Maps of random bytes, written once so that every read goes to memory of its own.
const SceneStore& random_maps() {
    // Built on the first call and shared by all later ones. BM_map_faces makes that call before
    // its timed loop, so the build is not part of its figure. Callers get a const reference and
    // draw into a store of their own.
    static const std::unique_ptr<SceneStore> store = [] {
        auto s = make_scene_store();
        std::mt19937 rng(262144);
        for (int i = 0; i < map_pixels; ++i) {
            // Heights stay within 0 to 63. The spot map entries have their top byte forced to FF,
            // while the texture keeps all 32 random bits.
            s->height_map[i] = static_cast<std::uint8_t>(rng() % 64);
            s->spot_map[i] = static_cast<std::uint32_t>(rng()) | 0xFF000000u;
            s->texture[i] = static_cast<std::uint32_t>(rng());
        }
        // The slopes are derived from the heights, so this has to follow the loop that fills them.
        fill_height_slopes(s->height_map, s->height_slopes);
        return s;
    }();
    return *store;
}

// Leaves out the fifth member of the corner. Nothing is lost for bump mapping, because
// sample_map_faces gives that member the same coordinates as the texture.
TwoMapCorner two_map_corner(const BumpTextureCorner& c) { return {c.p, c.z, c.texture, c.normal}; }

// Every pass clears the depth buffer and draws all sample faces.
template <class DrawFace>
void BM_map_faces(benchmark::State& state, DrawFace draw_face) {
    auto store = make_scene_store();
    const SceneStore& maps = random_maps();
    const auto faces = sample_map_faces();
    for (auto _ : state) {
        // Without the clear, each pass after the first would be tested against the depths the
        // previous one left, and would write a different share of its pixels. The clear is
        // therefore part of the measured time.
        clear_depth(*store, depth_clear_fixed);
        for (const Corners& f : faces) draw_face(maps, *store, f);
        benchmark::ClobberMemory();
    }
    // Counts faces, so the reported rate is faces per second with the depth clear included.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(faces.size()));
}

BENCHMARK_CAPTURE(BM_map_faces, bump_triangle,
                  [](const SceneStore& m, SceneStore& s, const Corners& f) {
                      draw_bump_triangle(two_map_corner(f[0]), two_map_corner(f[1]),
                                         two_map_corner(f[2]), m.height_slopes, m.spot_map,
                                         s.color_buffer, s.depth_buffer);
                  });
BENCHMARK_CAPTURE(BM_map_faces, double_texture_triangle,
                  [](const SceneStore& m, SceneStore& s, const Corners& f) {
                      draw_double_texture_triangle(two_map_corner(f[0]), two_map_corner(f[1]),
                                                   two_map_corner(f[2]), m.texture, m.spot_map,
                                                   s.color_buffer, s.depth_buffer);
                  });
BENCHMARK_CAPTURE(BM_map_faces, bump_texture_triangle,
                  [](const SceneStore& m, SceneStore& s, const Corners& f) {
                      draw_bump_texture_triangle(f[0], f[1], f[2], m.height_slopes, m.spot_map,
                                                 m.texture, s.color_buffer, s.depth_buffer);
                  });

DoubleTextureMapping double_texture_of(const SceneStore& m) { return {m.texture, m.spot_map}; }
BumpMapping bump_of(const SceneStore& m) { return {m.height_slopes, m.spot_map}; }
BumpTextureMapping bump_texture_of(const SceneStore& m) {
    return {m.height_slopes, m.spot_map, m.texture};
}

// Each row runs every coordinate from 100 to 164 texels.
template <class Loop, auto mode_of>
void map_row(SceneStore& s, std::int16_t y, std::int16_t length, std::int32_t z) {
    // The mode is const here, which is why the draw_span call below strips the const from its type
    // before naming it as a template argument.
    const auto mode = mode_of(random_maps());
    using End = typename decltype(mode)::Attributes::End;
    End left{}, right{};
    // The first element of the tuple is the depth and is skipped; the fold sets all the others.
    // This lets one function serve modes with different numbers of map coordinates.
    std::apply([](auto&, auto&... c) { ((c = to_fixed(100)), ...); }, left);
    std::apply([](auto&, auto&... c) { ((c = to_fixed(164)), ...); }, right);
    std::get<0>(left) = z;
    // Depth grows by 64 per pixel: a row of 100 pixels ends at z + 6,400. The product is computed
    // as int, so 64 * 899 = 57,536 does not overflow the 16-bit length.
    std::get<0>(right) = z + 64 * length;
    draw_span<std::remove_const_t<decltype(mode)>, Loop>(mode, y, 1, left,
                                                         static_cast<std::int16_t>(1 + length),
                                                         right, s.color_buffer, s.depth_buffer);
}

// The lengths cover a row shorter than one group of four (3), whole groups (16 and 100) and a long
// row that is no multiple of four (899 = 224 * 4 + 3).
#define QUORAVEL_MAP_ROWS(name, row)                              \
    BENCHMARK_CAPTURE(BM_span_rows, name, depth_clear_fixed, row) \
        ->Arg(3)                                                  \
        ->Arg(16)                                                 \
        ->Arg(100)                                                \
        ->Arg(899)

// The extra parentheses keep the comma between the template arguments from splitting the row into
// two macro arguments.
QUORAVEL_MAP_ROWS(double_texture_groups, (map_row<FourPixelGroups, double_texture_of>));
QUORAVEL_MAP_ROWS(double_texture_twin, (map_row<OnePixelAtATime, double_texture_of>));
QUORAVEL_MAP_ROWS(bump, (map_row<OnePixelAtATime, bump_of>));
QUORAVEL_MAP_ROWS(bump_texture, (map_row<OnePixelAtATime, bump_texture_of>));

}  // namespace
