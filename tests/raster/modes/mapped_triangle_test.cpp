/*
 * Draws whole mapped triangles and checks which are refused, which pixels they cover and which
 * texel each pixel shows. Every test goes through the draw helper into a guarded view, with a map
 * whose texels encode their own column and row, so a wrong colour tells where it was read.
 * Coverage and depth are judged against the flat triangle or against a triangle simple enough to
 * work out by hand. The random tests use fixed seeds, so a failing run number can be repeated.
 */
#include "raster/modes/mapped_triangle.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "corner_orders.h"
#include "raster/modes/flat_triangle.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"
#include "test_maps.h"

namespace {

using Corners = std::array<MappedCorner, 3>;

// Only the map's bare pointer is passed on, so the vector must hold a full map of map_pixels
// texels.
void draw(const Corners& c, const std::vector<std::uint32_t>& map,
          GuardedView<std::int32_t>& view) {
    draw_mapped_triangle(c[0], c[1], c[2], map.data(), view.colors(), view.depths());
}

MappedCorner at(int x, int y, int u, int v, int z = 100) {
    return {{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
            static_cast<std::int16_t>(z),
            {static_cast<std::int16_t>(u), static_cast<std::int16_t>(v)}};
}

struct GuardCase {
    const char* name;
    Corners corners;
    bool drawn;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class MappedTriangleGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(MappedTriangleGuard, DrawsOnlyWhenEveryMapCoordinateLiesIn0To511) {
    const auto map = position_map();
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw(GetParam().corners, map, view);
    EXPECT_EQ(!view.covered_rows().empty(), GetParam().drawn);
}

// One screen triangle of 50 x 60 pixels; only its map coordinates change.
Corners mapped(int u0, int v0, int u1, int v1, int u2, int v2) {
    // A refused case has one coordinate out of range and 5 in all the others, so only that
    // coordinate can cause the refusal.
    return {at(10, 10, u0, v0), at(60, 12, u1, v1), at(20, 70, u2, v2)};
}

INSTANTIATE_TEST_SUITE_P(
    Coordinates, MappedTriangleGuard,
    testing::Values(GuardCase{"AllAt0", mapped(0, 0, 0, 0, 0, 0), true},
                    GuardCase{"AllAt511", mapped(511, 511, 511, 511, 511, 511), true},
                    GuardCase{"UOf512AtCorner0", mapped(512, 5, 5, 5, 5, 5), false},
                    GuardCase{"VOf512AtCorner1", mapped(5, 5, 5, 512, 5, 5), false},
                    GuardCase{"UOfMinus1AtCorner2", mapped(5, 5, 5, 5, -1, 5), false},
                    GuardCase{"VOfMinus1AtCorner0", mapped(5, -1, 5, 5, 5, 5), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Triangles inside, across and beyond every edge of the view.
std::array<ScreenPoint, 3> random_screen_triangle(std::mt19937& rng) {
    std::uniform_int_distribution<int> x(-200, 1100);
    std::uniform_int_distribution<int> y(-200, 800);
    std::array<ScreenPoint, 3> t;
    // A braced list is evaluated left to right, so x is drawn before y and a seed gives the same
    // triangles with every compiler.
    for (ScreenPoint& p : t)
        p = {static_cast<std::int16_t>(x(rng)), static_cast<std::int16_t>(y(rng))};
    return t;
}

TEST(MappedTriangle, OneMapCoordinateFillsTheFlatTrianglesPixelsWithItsTexel) {
    // The coordinate of a face turned straight at the viewer, (255, 255); the flat triangle
    // with the same corners tells which pixels are covered and with which depths.
    const auto map = position_map();
    std::mt19937 rng(3);
    for (int run = 0; run < 150; ++run) {
        const auto t = random_screen_triangle(rng);
        // Three different depths make the depth comparison below cover interpolation, not just a
        // constant.
        const std::int16_t z[3] = {-40, 300, 77};
        GuardedView<std::int32_t> view{depth_clear_fixed};
        GuardedView<std::int32_t> flat{depth_clear_fixed};
        draw({MappedCorner{t[0], z[0], {255, 255}}, MappedCorner{t[1], z[1], {255, 255}},
              MappedCorner{t[2], z[2], {255, 255}}},
             map, view);
        draw_flat_triangle(t[0], t[1], t[2], z[0], z[1], z[2], 0, flat.colors(), flat.depths());
        for (int y = 0; y < view_height; ++y) {
            for (int x = 0; x < view_width; ++x) {
                const bool covered = flat.color(x, y) != GuardedView<std::int32_t>::background;
                // For (255, 255) the texel is 0xC0000000 + 255 * 512 + 255 = 0xC001FEFF, never the
                // 0 of an uncovered pixel.
                ASSERT_EQ(view.color(x, y), covered ? position_texel(255, 255) : 0u)
                    << "run " << run << " at " << x << ", " << y;
                ASSERT_EQ(view.depth(x, y), flat.depth(x, y)) << "run " << run;
            }
        }
        // Many of these triangles reach outside the view, so a clipping error would show as a
        // write into the guards.
        ASSERT_TRUE(view.guards_intact());
    }
}

TEST(MappedTriangle, MapPositionsThatFollowTheScreenShowTheTexelOfEveryPixel) {
    // Map position = screen position + (20, 20), the triangle cut by the top and left edges of
    // the view: pixel (x, y) shows texel (x + 20, y + 20), row y covering x = 0 to 59 - y.
    const auto map = position_map();
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw({at(-20, -20, 0, 0), at(80, -20, 100, 0), at(-20, 80, 0, 100)}, map, view);
    std::vector<RowCover> expected;
    // The slanted edge is x + y = 60 and its own pixel is left out: row 0 ends at 59, row 59 holds
    // only x = 0, and row 60 would be empty.
    for (int y = 0; y < 60; ++y) expected.push_back({y, 0, 59 - y});
    ASSERT_EQ(view.covered_rows(), expected);
    for (const RowCover& row : expected) {
        for (int x = row.first; x <= row.last; ++x) {
            ASSERT_EQ(view.color(x, row.y), position_texel(x + 20, row.y + 20))
                << x << ", " << row.y;
        }
    }
}

TEST(MappedTriangle, EveryCornerOrderDrawsTheSameImage) {
    const auto map = position_map();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coordinate(0, 511);
    for (int run = 0; run < 40; ++run) {
        const auto t = random_screen_triangle(rng);
        Corners c;
        for (int k = 0; k < 3; ++k) {
            // Depths are -50, 50 and 150, so a corner whose depth failed to move with it would
            // change the image.
            c[k] = {t[k],
                    static_cast<std::int16_t>(100 * k - 50),
                    {static_cast<std::int16_t>(coordinate(rng)),
                     static_cast<std::int16_t>(coordinate(rng))}};
        }
        expect_every_corner_order_draws_the_same(
            c,
            [&](const Corners& order, GuardedView<std::int32_t>& view) { draw(order, map, view); });
    }
}

}  // namespace
