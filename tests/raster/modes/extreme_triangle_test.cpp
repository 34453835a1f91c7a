// Vertex coordinates at the ends of the 16-bit range, which only extreme zoom produces: the
// picture is free, but no cell outside the two buffers may be touched.
#include <gtest/gtest.h>

#include <random>

#include "raster/modes/flat_triangle.h"
#include "raster/modes/float_depth_triangle.h"
#include "raster/modes/gouraud_triangle.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"

namespace {

constexpr std::int16_t extremes[] = {-32768, -32767, -901, -1,  0,     1,    450,
                                     599,    600,    899,  900, 32766, 32767};

std::int16_t pick(std::mt19937& rng) {
    return extremes[std::uniform_int_distribution<std::size_t>(0, std::size(extremes) - 1)(rng)];
}

TEST(ExtremeTriangle, NoModeWritesOutsideTheBuffers) {
    std::mt19937 rng(32767);
    GuardedView<std::int32_t> fixed_depth{depth_clear_fixed};
    GuardedView<float> float_depth{depth_clear_float};
    for (int run = 0; run < 300; ++run) {
        const ScreenPoint p0{pick(rng), pick(rng)};
        const ScreenPoint p1{pick(rng), pick(rng)};
        const ScreenPoint p2{pick(rng), pick(rng)};
        const std::int16_t z0 = pick(rng), z1 = pick(rng), z2 = pick(rng);
        draw_flat_triangle(p0, p1, p2, z0, z1, z2, 0x123456, fixed_depth.colors(),
                           fixed_depth.depths());
        draw_gouraud_triangle({p0, z0, 255, 0, 65535}, {p1, z1, 0, 255, 0}, {p2, z2, 65535, 0, 255},
                              fixed_depth.colors(), fixed_depth.depths());
        draw_flat_triangle_float_depth(p0, p1, p2, z0, z1, z2, 0x654321, float_depth.colors(),
                                       float_depth.depths());
        ASSERT_TRUE(fixed_depth.guards_intact())
            << p0.x << "," << p0.y << " " << p1.x << "," << p1.y << " " << p2.x << "," << p2.y;
        ASSERT_TRUE(float_depth.guards_intact());
    }
}

TEST(ExtremeTriangle, ATriangleCoveringTheWholeViewFillsEveryPixel) {
    // Its rows span nearly 65,535 columns: a width that 16 bits would wrap to a small or
    // negative number.
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw_flat_triangle({-32768, -100}, {32767, -100}, {0, 32767}, 0, 0, 0, 0x1, view.colors(),
                       view.depths());
    const auto covered = view.covered_rows();
    ASSERT_EQ(covered.size(), 600u);
    EXPECT_EQ(covered.front(), (RowCover{0, 0, 899}));
    EXPECT_EQ(covered.back(), (RowCover{599, 0, 899}));
    EXPECT_TRUE(view.guards_intact());
}

}  // namespace
