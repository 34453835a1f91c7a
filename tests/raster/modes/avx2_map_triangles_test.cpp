// The AVX2 forms of the map-reading triangle modes against their SSE2 forms, bit for bit in
// colour, depth and the guards around the view: random triangles over and beyond the view, and
// triangles whose rows are the spans of every length from 1 to 44 at every start column modulo
// four, cut at the left and at the right view edge. Skipped where the build or the processor
// has no AVX2 form.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "map_triangle_modes.h"

#if QUORAVEL_AVX2_SCAN
#include "raster/modes/bump_texture_triangle_avx2.h"
#include "raster/modes/bump_triangle_avx2.h"
#include "raster/modes/double_texture_triangle_avx2.h"
#include "raster/scan/depth_scan_avx2.h"
#endif

namespace {

using View = GuardedView<std::int32_t>;
using Draw = void (*)(const MapCorners&, const TriangleMaps&, View&);

struct Forms {
    const char* name;
    Draw sse2;
    Draw avx2;
};

void PrintTo(const Forms& forms, std::ostream* out) { *out << forms.name; }

#if QUORAVEL_AVX2_SCAN
// Bump and texture mapping with its height-map and texture coordinates apart, as given, or
// the same at every corner (its shared-coordinate rule).
template <bool shared_coordinate, auto draw>
void bump_texture(const MapCorners& given, const TriangleMaps& maps, View& view) {
    MapCorners c = given;
    if constexpr (shared_coordinate) {
        for (BumpTextureCorner& corner : c) corner.height = corner.texture;
    }
    draw(c[0], c[1], c[2], maps.slopes.data(), maps.light.data(), maps.texture.data(),
         view.colors(), view.depths(), whole_view);
}

template <auto draw>
void double_texture(const MapCorners& c, const TriangleMaps& maps, View& view) {
    draw(two_map_corner(c[0]), two_map_corner(c[1]), two_map_corner(c[2]), maps.texture.data(),
         maps.light.data(), view.colors(), view.depths(), whole_view);
}

template <auto draw>
void bump(const MapCorners& c, const TriangleMaps& maps, View& view) {
    draw(two_map_corner(c[0]), two_map_corner(c[1]), two_map_corner(c[2]), maps.slopes.data(),
         maps.light.data(), view.colors(), view.depths(), whole_view);
}

const Forms forms[] = {
    {"BumpMapping", &bump<draw_bump_triangle_sse2>, &bump<draw_bump_triangle_avx2>},
    {"DoubleTextureMapping", &double_texture<draw_double_texture_triangle_sse2>,
     &double_texture<draw_double_texture_triangle_avx2>},
    {"BumpTextureMapping", &bump_texture<false, draw_bump_texture_triangle_sse2>,
     &bump_texture<false, draw_bump_texture_triangle_avx2>},
    {"SharedCoordinateBumpTextureMapping", &bump_texture<true, draw_bump_texture_triangle_sse2>,
     &bump_texture<true, draw_bump_texture_triangle_avx2>},
};
#else
const Forms forms[] = {{"NoAvx2Form", nullptr, nullptr}};
#endif

class Avx2MapTriangles : public testing::TestWithParam<Forms> {
protected:
    void SetUp() override {
#if QUORAVEL_AVX2_SCAN
        if (!processor_has_avx2)
            GTEST_SKIP() << "this processor has no AVX2; that form is never drawn here";
#else
        GTEST_SKIP() << "this build has no AVX2 form";
#endif
    }

    // Draws every triangle with both forms, one after the other into one view each, so that the
    // later ones meet the depths the earlier left, and compares the views.
    void expect_same_views(const std::vector<MapCorners>& triangles) const {
        const TriangleMaps& maps = random_triangle_maps();
        View sse2{depth_clear_fixed};
        View avx2{depth_clear_fixed};
        for (const MapCorners& c : triangles) {
            GetParam().sse2(c, maps, sse2);
            GetParam().avx2(c, maps, avx2);
        }
        for (int y = 0; y < view_height; ++y) ASSERT_TRUE(sse2.row_equals(avx2, y)) << "row " << y;
        EXPECT_TRUE(sse2 == avx2);
        EXPECT_TRUE(avx2.guards_intact());
    }
};

TEST_P(Avx2MapTriangles, RandomTrianglesGiveTheSseFrames) {
    std::mt19937 rng(2026);
    std::vector<MapCorners> triangles;
    for (int i = 0; i < 3000; ++i) triangles.push_back(random_map_corners(rng));
    expect_same_views(triangles);
}

// Small triangles with normal map coordinates off the light map, so that bumped lanes leave it.
TEST_P(Avx2MapTriangles, SmallTrianglesOffTheLightMapGiveTheSseFrames) {
    std::mt19937 rng(8);
    std::uniform_int_distribution<int> offset(-30, 30);
    std::uniform_int_distribution<int> normal(-40, 560);
    std::vector<MapCorners> triangles;
    for (int i = 0; i < 3000; ++i) {
        MapCorners c = random_map_corners(rng);
        const int x = static_cast<int>(rng() % 900);
        const int y = static_cast<int>(rng() % 600);
        for (BumpTextureCorner& corner : c) {
            corner.p = {static_cast<std::int16_t>(x + offset(rng)),
                        static_cast<std::int16_t>(y + offset(rng))};
            corner.normal = {static_cast<std::int16_t>(normal(rng)),
                             static_cast<std::int16_t>(normal(rng))};
        }
        triangles.push_back(c);
    }
    expect_same_views(triangles);
}

// Right triangles of 45 rows: their rows run from a fixed column (left or right) over every
// length from 1 to 44, at each start column modulo four, inside the view and cut by either edge.
TEST_P(Avx2MapTriangles, SpansOfEveryLengthAlignmentAndCutGiveTheSseFrames) {
    std::mt19937 rng(40);
    std::vector<MapCorners> triangles;
    const int columns[] = {0, 1, 2, 3, 100, 101, 102, 103, -1, -2, -3, -4, -20, -21, -22, -23,
                           855, 856, 857, 858, 870, 871, 872, 873, 899, 898, 897, 896};
    int y = 0;
    for (const int x : columns) {
        for (const bool fixed_left : {true, false}) {
            MapCorners c = random_map_corners(rng);
            const int across = fixed_left ? 45 : -45;
            const auto at = [](int px, int py) {
                return ScreenPoint{static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
            };
            c[0].p = at(x, y);
            c[1].p = at(x + across, y);
            c[2].p = at(x, y + 45);
            triangles.push_back(c);
            y = (y + 47) % 550;
        }
    }
    expect_same_views(triangles);
}

INSTANTIATE_TEST_SUITE_P(Forms, Avx2MapTriangles, testing::ValuesIn(forms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
