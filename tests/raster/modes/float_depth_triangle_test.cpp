/*
 * Checks the flat triangle with single-precision depths in two ways: against its integer-depth
 * counterpart for coverage, and against worked figures for the depths themselves. Random triangles
 * go through both drawing functions, and the covered rows must be identical. The remaining tests
 * follow the depth along the first two rows of one triangle and show that a second face at equal
 * depth is rejected.
 */
#include "raster/modes/float_depth_triangle.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "raster/modes/flat_triangle.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"

namespace {

TEST(FloatDepthTriangle, CoversExactlyThePixelsOfTheIntegerDepthTriangle) {
    // A freshly cleared float buffer (6000.1) lets every pixel of the first triangle pass.
    std::mt19937 rng(10);
    // Both ranges reach 200 or more beyond the 900 x 600 view on either side, so clipped and
    // wholly hidden triangles occur too.
    std::uniform_int_distribution<int> x(-200, 1100);
    std::uniform_int_distribution<int> y(-200, 800);
    std::uniform_real_distribution<float> z(500.0f, 1500.0f);
    for (int run = 0; run < 150; ++run) {
        std::array<ScreenPoint, 3> p;
        for (ScreenPoint& q : p)
            q = {static_cast<std::int16_t>(x(rng)), static_cast<std::int16_t>(y(rng))};
        // New buffers for each run keep earlier depths from hiding pixels, which would make
        // coverage depend on depth.
        GuardedView<float> float_depth{depth_clear_float};
        GuardedView<std::int32_t> fixed_depth{depth_clear_fixed};
        draw_flat_triangle_float_depth(p[0], p[1], p[2], z(rng), z(rng), z(rng), 0x00C0FFEE,
                                       float_depth.colors(), float_depth.depths());
        draw_flat_triangle(p[0], p[1], p[2], 1000, 1000, 1000, 0x00C0FFEE, fixed_depth.colors(),
                           fixed_depth.depths());
        ASSERT_EQ(float_depth.covered_rows(), fixed_depth.covered_rows());
        ASSERT_TRUE(float_depth.guards_intact());
    }
}

TEST(FloatDepthTriangle, TopRowCarriesTheSpanFigure) {
    // Flat top: row 0 runs from (0, 0) at 1000.0 to (6, 0) at 1003.0, dz = 0.5.
    GuardedView<float> view{depth_clear_float};
    draw_flat_triangle_float_depth({0, 0}, {6, 0}, {0, 6}, 1000.0f, 1003.0f, 1000.0f, 0x1,
                                   view.colors(), view.depths());
    const float expected[] = {1000.0f, 1000.5f, 1001.0f, 1001.5f, 1002.0f, 1002.5f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(view.depth(i, 0), expected[i]) << "pixel " << i;
    // Row 1: the short edge has gained the slope -0.5 and ends at x = 5 with 1002.5.
    EXPECT_EQ(view.depth(4, 1), 1002.0f);
    // The right end is exclusive in row 1 as well: x = 5 is the edge itself, so pixel 4 is the
    // last.
    EXPECT_EQ(view.color(5, 1), GuardedView<float>::background);
}

TEST(FloatDepthTriangle, OfTwoFacesAtEqualDepthTheFirstStays) {
    GuardedView<float> view{depth_clear_float};
    // Both draws use the same vertices in the same order, so rounding is the same and the depths
    // tie exactly even for values such as 999.3.
    const ScreenPoint p[3] = {{3, 3}, {70, 12}, {20, 60}};
    draw_flat_triangle_float_depth(p[0], p[1], p[2], 999.3f, 1020.7f, 1001.1f, 0xFF0000,
                                   view.colors(), view.depths());
    draw_flat_triangle_float_depth(p[0], p[1], p[2], 999.3f, 1020.7f, 1001.1f, 0x0000FF,
                                   view.colors(), view.depths());
    const auto covered = view.covered_rows();
    ASSERT_FALSE(covered.empty());
    for (const RowCover& row : covered) {
        for (int x = row.first; x <= row.last; ++x) ASSERT_EQ(view.color(x, row.y), 0xFFFF0000u);
    }
}

}  // namespace
