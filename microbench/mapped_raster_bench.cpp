// The mapped rasterizers on the sample faces of the triangle benchmarks (triangle_bench.h):
// mapped and Gouraud-textured triangles, their spans against the one-pixel twin, and mapped
// lines with the vector shader against its plain twin, beside the Gouraud line.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "raster/modes/gouraud_line.h"
#include "raster/modes/gouraud_texture_triangle.h"
#include "raster/modes/mapped_line.h"
#include "raster/modes/mapped_triangle.h"
#include "raster/scan/depth_line_stepping.h"
#include "raster/scan/fixed_point.h"
#include "scene/scene_store.h"
#include "triangle_bench.h"

namespace {

// The sample faces with texture coordinates of their own size: each face covers about as
// many texels as pixels, somewhere in the map.
struct SampleFace {
    std::array<GouraudCorner, 3> lit;
    std::array<TexCoord, 3> tex;
};

std::vector<SampleFace> sample_faces() {
    std::mt19937 rng(512);
    std::uniform_int_distribution<int> centre(20, map_size - 21);
    std::uniform_int_distribution<int> offset(-20, 20);
    std::vector<SampleFace> faces;
    for (const auto& t : sample_triangles()) {
        SampleFace face{t, {}};
        const int cu = centre(rng);
        const int cv = centre(rng);
        for (TexCoord& c : face.tex) {
            c = {static_cast<std::int16_t>(cu + offset(rng)),
                 static_cast<std::int16_t>(cv + offset(rng))};
        }
        faces.push_back(face);
    }
    return faces;
}

MappedCorner mapped(const SampleFace& f, int k) { return {f.lit[k].p, f.lit[k].z, f.tex[k]}; }

TriangleCorner<GouraudTexturingPlain> gouraud_texture_corner(const SampleFace& f, int k) {
    const GouraudCorner& c = f.lit[k];
    return {c.p, {c.z, c.blue, c.green, c.red, f.tex[k].u, f.tex[k].v}};
}

// Every pass clears the depth buffer and draws one thing per sample face. What the maps hold
// does not change the time of a read.
template <class DrawFace>
void BM_faces(benchmark::State& state, DrawFace draw_face) {
    auto store = make_scene_store();
    const auto faces = sample_faces();
    for (auto _ : state) {
        clear_depth(*store, depth_clear_fixed);
        for (const SampleFace& f : faces) draw_face(*store, f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(faces.size()));
}

BENCHMARK_CAPTURE(BM_faces, mapped_triangle, [](SceneStore& s, const SampleFace& f) {
    draw_mapped_triangle(mapped(f, 0), mapped(f, 1), mapped(f, 2), s.texture, s.color_buffer,
                         s.depth_buffer);
});
BENCHMARK_CAPTURE(BM_faces, gouraud_texture_triangle, [](SceneStore& s, const SampleFace& f) {
    draw_gouraud_texture_triangle({f.lit[0], f.tex[0]}, {f.lit[1], f.tex[1]}, {f.lit[2], f.tex[2]},
                                  s.texture, s.color_buffer, s.depth_buffer);
});
BENCHMARK_CAPTURE(BM_faces, gouraud_texture_plain_twin, [](SceneStore& s, const SampleFace& f) {
    draw_triangle(GouraudTexturingPlain{{s.texture}}, gouraud_texture_corner(f, 0),
                  gouraud_texture_corner(f, 1), gouraud_texture_corner(f, 2), s.color_buffer,
                  s.depth_buffer);
});
// One line per face from corner 1 to corner 0, as the line modes draw them.
BENCHMARK_CAPTURE(BM_faces, mapped_line, [](SceneStore& s, const SampleFace& f) {
    draw_mapped_line(mapped(f, 1), mapped(f, 0), s.texture, s.color_buffer, s.depth_buffer);
});
BENCHMARK_CAPTURE(BM_faces, mapped_line_plain_twin, [](SceneStore& s, const SampleFace& f) {
    MappedLinePlainShader shader{s.texture};
    draw_depth_tested_line(mapped(f, 1), mapped(f, 0), shader, s.color_buffer, s.depth_buffer);
});
BENCHMARK_CAPTURE(BM_faces, gouraud_line, [](SceneStore& s, const SampleFace& f) {
    draw_gouraud_line(f.lit[1], f.lit[0], s.color_buffer, s.depth_buffer);
});

// Each row runs across 256 texels of one map row.
template <class Loop>
void mapped_row(SceneStore& s, std::int16_t y, std::int16_t length, std::int32_t z) {
    const std::int32_t v = to_fixed(y % map_size);
    draw_span<MappedTexturing, Loop>(
        MappedTexturing{s.texture}, y, 1, {z, 0, v}, static_cast<std::int16_t>(1 + length),
        {z + 64 * length, to_fixed(256), v}, s.color_buffer, s.depth_buffer);
}

template <class Mode>
void gouraud_texture_row(SceneStore& s, std::int16_t y, std::int16_t length, std::int32_t z) {
    const std::int32_t v = to_fixed(y % map_size);
    Mode mode{};
    mode.texture = s.texture;
    draw_span(mode, y, 1, {z, to_fixed(30), to_fixed(200), to_fixed(10), 0, v},
              static_cast<std::int16_t>(1 + length),
              {z + 64 * length, to_fixed(130), to_fixed(20), to_fixed(250), to_fixed(256), v},
              s.color_buffer, s.depth_buffer);
}

#define QUORAVEL_MAPPED_ROWS(name, row)                           \
    BENCHMARK_CAPTURE(BM_span_rows, name, depth_clear_fixed, row) \
        ->Arg(3)                                                  \
        ->Arg(16)                                                 \
        ->Arg(100)                                                \
        ->Arg(899)

QUORAVEL_MAPPED_ROWS(mapped_groups, mapped_row<FourPixelGroups>);
QUORAVEL_MAPPED_ROWS(mapped_twin, mapped_row<OnePixelAtATime>);
QUORAVEL_MAPPED_ROWS(gouraud_texture, gouraud_texture_row<GouraudTexturing>);
QUORAVEL_MAPPED_ROWS(gouraud_texture_plain_twin, gouraud_texture_row<GouraudTexturingPlain>);

}  // namespace
