// What holds for all three rasterizers of map coordinates with single-precision slopes: any
// corner order draws the same image, corners at the ends of the 16-bit range touch nothing
// outside the buffers, and where x and depth follow the shared rules the pixels covered and
// their depths are the flat triangle's.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <random>

#include "corner_orders.h"
#include "map_triangle_modes.h"
#include "raster/modes/flat_triangle.h"

namespace {

using View = GuardedView<std::int32_t>;

class MapTriangles : public testing::TestWithParam<MapTriangleMode> {};

TEST_P(MapTriangles, EveryCornerOrderDrawsTheSameImage) {
    std::mt19937 rng(6);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        expect_every_corner_order_draws_the_same(
            random_map_corners(rng), [](const MapCorners& c, View& view) {
                GetParam().draw(c, random_triangle_maps(), view);
            });
    }
}

TEST_P(MapTriangles, CornersAtTheEndsOfThe16BitRangeTouchNothingOutside) {
    constexpr std::int16_t extremes[] = {-32768, -32767, -901, -1,  0,     1,    450,
                                         511,    512,    899,  900, 32766, 32767};
    std::mt19937 rng(32768);
    const auto pick = [&] {
        return extremes[std::uniform_int_distribution<std::size_t>(0,
                                                                   std::size(extremes) - 1)(rng)];
    };
    View view{depth_clear_fixed};
    for (int run = 0; run < 300; ++run) {
        MapCorners corners;
        for (BumpTextureCorner& c : corners) {
            c = {{pick(), pick()}, pick(), {pick(), pick()}, {pick(), pick()}, {pick(), pick()}};
        }
        GetParam().draw(corners, random_triangle_maps(), view);
        ASSERT_TRUE(view.guards_intact()) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MapTriangles,
                         testing::Values(bump_mode, double_texture_mode, bump_texture_mode),
                         MapTriangleModeName{});

bool same_depth_cells(const View& a, const View& b) {
    for (int y = 0; y < view_height; ++y) {
        for (int x = 0; x < view_width; ++x) {
            if (a.depth(x, y) != b.depth(x, y)) return false;
        }
    }
    return true;
}

class FlatCoverage : public testing::TestWithParam<MapTriangleMode> {};

TEST_P(FlatCoverage, PixelsAndDepthsAreTheFlatTriangles) {
    // Only the depth cells tell coverage here: a black pixel writes its depth too.
    std::mt19937 rng(7);
    for (int run = 0; run < 150; ++run) {
        const MapCorners c = random_map_corners(rng);
        View mapped{depth_clear_fixed};
        View flat{depth_clear_fixed};
        GetParam().draw(c, random_triangle_maps(), mapped);
        draw_flat_triangle(c[0].p, c[1].p, c[2].p, c[0].z, c[1].z, c[2].z, 0x808080, flat.colors(),
                           flat.depths());
        ASSERT_TRUE(same_depth_cells(mapped, flat)) << "run " << run;
        ASSERT_TRUE(mapped.guards_intact());
    }
}

// Bump and texture mapping steps x and depth its own way (see its tests).
INSTANTIATE_TEST_SUITE_P(Modes, FlatCoverage, testing::Values(bump_mode, double_texture_mode),
                         MapTriangleModeName{});

}  // namespace
