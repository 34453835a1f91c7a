// Bump mapping through whole triangles: the transposed light-map cell, black pixels that still
// write their depth, the depth test, and the short edge restarting at the middle corner.
#include "raster/modes/bump_triangle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "height_maps.h"
#include "raster/scan/triangle_test_view.h"
#include "test_maps.h"

namespace {

using View = GuardedView<std::int32_t>;
using Corners = std::array<TwoMapCorner, 3>;

const std::vector<std::uint32_t> positions = position_map();

void draw(const Corners& c, const std::vector<std::uint8_t>& heights, View& view) {
    draw_bump_triangle(c[0], c[1], c[2], height_slopes_of(heights).data(), positions.data(), view.colors(),
                       view.depths());
}

// A triangle of rows 2 to 21 whose corners share one depth and one pair of coordinates, so
// that every pixel makes the same lookup.
Corners uniform_triangle(std::int16_t z, TexCoord texture, TexCoord normal) {
    return {TwoMapCorner{{5, 2}, z, texture, normal}, TwoMapCorner{{40, 12}, z, texture, normal},
            TwoMapCorner{{12, 22}, z, texture, normal}};
}

TEST(BumpTriangle, ALevelHeightMapShowsRowNuAndColumnNv) {
    // The environment mapping of the same coordinates, transposed.
    View view{depth_clear_fixed};
    draw(uniform_triangle(100, {40, 60}, {100, 300}), level_height_map(), view);
    const auto covered = view.covered_rows();
    ASSERT_FALSE(covered.empty());
    for (const RowCover& row : covered) {
        for (int x = row.first; x <= row.last; ++x) {
            ASSERT_EQ(view.color(x, row.y), position_texel(300, 100)) << x << ", " << row.y;
        }
    }
}

TEST(BumpTriangle, APixelOffTheLightMapIsBlackAndWritesItsDepth) {
    // nv = 500 and gx = 12 put every pixel at column 512.
    const auto heights = height_map_with({{60 * 512 + 40 - 1, 89}});
    View view{depth_clear_fixed};
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x) view.set_color(x, y, 0x12345678);
    }
    draw(uniform_triangle(100, {40, 60}, {200, 500}), heights, view);
    int black = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x) {
            const bool drawn = view.depth(x, y) == 100 * 256;
            EXPECT_EQ(view.color(x, y), drawn ? 0u : 0x12345678u) << x << ", " << y;
            black += drawn ? 1 : 0;
        }
    }
    EXPECT_GT(black, 200);
}

TEST(BumpTriangle, APixelNotNearerKeepsItsColourAndDepth) {
    View view{depth_clear_fixed};
    constexpr std::uint32_t kept = 0x00ABCDEF;
    view.set_depth(20, 10, 100 * 256);  // equal: fails
    view.set_depth(21, 10, 99 * 256);   // nearer: fails
    view.set_color(20, 10, kept);
    view.set_color(21, 10, kept);
    draw(uniform_triangle(100, {40, 60}, {100, 300}), level_height_map(), view);
    EXPECT_EQ(view.color(20, 10), kept);
    EXPECT_EQ(view.color(21, 10), kept);
    EXPECT_EQ(view.depth(21, 10), 99 * 256);
    EXPECT_EQ(view.color(22, 10), position_texel(300, 100));
    EXPECT_EQ(view.depth(22, 10), 100 * 256);
}

TEST(BumpTriangle, TheLowerHalfRestartsTheShortEdgeAtTheMiddleCornersValue) {
    // The short edge runs on the left, from nu = 100 at (20, 0) to nu = 200 at (0, 10). Its
    // 255/256 slope would bring it to about 199.6 on row 10; restarted, it is 200 exactly, and
    // pixel (0, 10) reads light-map row 200.
    View view{depth_clear_fixed};
    draw({TwoMapCorner{{20, 0}, 100, {0, 0}, {100, 50}},
          TwoMapCorner{{0, 10}, 100, {0, 0}, {200, 50}},
          TwoMapCorner{{20, 20}, 100, {0, 0}, {100, 50}}},
         level_height_map(), view);
    EXPECT_EQ(view.color(0, 10), position_texel(50, 200));
}

}  // namespace
