/*
 * Draws lit, textured triangles into a guarded view and checks the result in one of three ways:
 * against a flat triangle with the same corners, against colours worked out by hand, or against a
 * second drawing that must come out identical. Corners come from a small helper for hand-made
 * cases or from a seeded generator whose triangles overhang the view. The flat triangle is the
 * reference for coverage and depth, since the textured one must follow the same scan rules and
 * differ in colour alone.
 */
#include "raster/modes/gouraud_texture_triangle.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "corner_orders.h"
#include "raster/modes/flat_triangle.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"
#include "test_maps.h"

namespace {

using Corners = std::array<GouraudTextureCorner, 3>;

void draw(const Corners& c, const std::vector<std::uint32_t>& texture,
          GuardedView<std::int32_t>& view) {
    draw_gouraud_texture_triangle(c[0], c[1], c[2], texture.data(), view.colors(), view.depths());
}

// One light value goes to red, green and blue alike, so the shading is grey unless a test
// overwrites a channel afterwards. The default coordinate keeps the whole triangle on texel 0.
GouraudTextureCorner at(ScreenPoint p, int z, int light, TexCoord tex = {0, 0}) {
    const auto channel = static_cast<std::uint16_t>(light);
    return {{p, static_cast<std::int16_t>(z), channel, channel, channel}, tex};
}

// Triangles inside, across and beyond every edge of the view, with random light (2 to 255, so
// that a white texel never turns black) and texture coordinates 0 to 512.
Corners random_corners(std::mt19937& rng) {
    std::uniform_int_distribution<int> x(-200, 1100);
    std::uniform_int_distribution<int> y(-200, 800);
    std::uniform_int_distribution<int> z(-500, 500);
    // With a texel byte of 255, light 2 still gives (255 x 2) >> 8 = 1, while light 1 would give
    // 255 >> 8 = 0.
    std::uniform_int_distribution<int> light(2, 255);
    std::uniform_int_distribution<int> coordinate(0, 512);
    Corners c;
    for (GouraudTextureCorner& corner : c) {
        // Braced lists are evaluated left to right, so the generator feeds x, y, z, the three
        // lights, u and v in that fixed order. Moving a field changes all the triangles that
        // follow from the same seed.
        corner = {{{static_cast<std::int16_t>(x(rng)), static_cast<std::int16_t>(y(rng))},
                   static_cast<std::int16_t>(z(rng)),
                   static_cast<std::uint16_t>(light(rng)),
                   static_cast<std::uint16_t>(light(rng)),
                   static_cast<std::uint16_t>(light(rng))},
                  {static_cast<std::int16_t>(coordinate(rng)),
                   static_cast<std::int16_t>(coordinate(rng))}};
    }
    return c;
}

GuardedView<std::int32_t> flat_triangle_of(const Corners& c) {
    GuardedView<std::int32_t> flat{depth_clear_fixed};
    // The colour argument does not matter to the callers: they ask whether a cell left the
    // background and what depth it holds.
    draw_flat_triangle(c[0].lit.p, c[1].lit.p, c[2].lit.p, c[0].lit.z, c[1].lit.z, c[2].lit.z, 0,
                       flat.colors(), flat.depths());
    return flat;
}

// Works on a view that started out as background; a view prefilled with another colour would count
// as covered everywhere.
bool covered(const GuardedView<std::int32_t>& view, int x, int y) {
    return view.color(x, y) != GuardedView<std::int32_t>::background;
}

TEST(GouraudTextureTriangle, CoversThePixelsOfTheFlatTriangleWithItsDepths) {
    const auto texture = uniform_map(0xFFFFFFFFu);
    std::mt19937 rng(6);
    for (int run = 0; run < 150; ++run) {
        const Corners c = random_corners(rng);
        GuardedView<std::int32_t> view{depth_clear_fixed};
        draw(c, texture, view);
        const auto flat = flat_triangle_of(c);
        for (int y = 0; y < view_height; ++y) {
            for (int x = 0; x < view_width; ++x) {
                ASSERT_EQ(covered(view, x, y), covered(flat, x, y)) << x << ", " << y;
                ASSERT_EQ(view.depth(x, y), flat.depth(x, y)) << x << ", " << y;
                // The texel's top byte is FF, yet the drawn pixel must carry 0 there. Uncovered
                // cells pass through this check too, so it also relies on a background whose top
                // byte is 0.
                ASSERT_EQ(view.color(x, y) >> 24, 0u);
            }
        }
        ASSERT_TRUE(view.guards_intact());
    }
}

TEST(GouraudTextureTriangle, BlackLightDrawsBlackAndStillWritesDepth) {
    const auto texture = uniform_map(0xFFFFFFFFu);
    const Corners c = {at({10, 5}, 40, 0), at({200, 30}, -20, 0), at({60, 150}, 90, 0)};
    GuardedView<std::int32_t> view{depth_clear_fixed};
    for (int y = 0; y < view_height; ++y) {
        // A known colour other than black in all cells separates a pixel drawn as 0 from one never
        // touched. Coverage therefore has to be asked of the flat view below.
        for (int x = 0; x < view_width; ++x) view.set_color(x, y, 0x00123456u);
    }
    draw(c, texture, view);
    const auto flat = flat_triangle_of(c);
    int black = 0;
    for (int y = 0; y < view_height; ++y) {
        for (int x = 0; x < view_width; ++x) {
            ASSERT_EQ(view.color(x, y), covered(flat, x, y) ? 0u : 0x00123456u) << x << ", " << y;
            ASSERT_EQ(view.depth(x, y), flat.depth(x, y)) << x << ", " << y;
            black += covered(flat, x, y) ? 1 : 0;
        }
    }
    // Without this the loop would also pass for a triangle that covers nothing.
    EXPECT_GT(black, 0);
}

TEST(GouraudTextureTriangle, TextureCoordinate512ReadsRow1Column0) {
    // (512 x 512 + 512) AND 262,143 = 512 for every pixel.
    auto texture = uniform_map(0x00FFFFFFu);
    // Index 512 is row 1, column 0. It alone differs from the white map, so a lookup anywhere else
    // would show FEFEFE.
    texture[512] = 0x00FF8040u;
    GuardedView<std::int32_t> view{depth_clear_fixed};
    // Equal coordinates at the three corners make the texture slopes zero, so the wrapped index is
    // the same in each pixel.
    draw({at({0, 0}, 10, 255, {512, 512}), at({30, 0}, 10, 255, {512, 512}),
          at({0, 30}, 10, 255, {512, 512})},
         texture, view);
    const auto rows = view.covered_rows();
    // The legs are 30 long and the bottom row is left out: rows 0 to 29.
    ASSERT_EQ(rows.size(), 30u);
    for (const RowCover& row : rows) {
        // Light 255 takes a little off each byte: FF gives 65,025 >> 8 = FE, 80 gives 32,640 >> 8
        // = 7F and 40 gives 16,320 >> 8 = 3F.
        for (int x = row.first; x <= row.last; ++x) ASSERT_EQ(view.color(x, row.y), 0x00FE7F3Fu);
    }
}

TEST(GouraudTextureTriangle, RedAcrossTheTopRowShadesTheTexelBy0_63_127_191) {
    // A white texture under red from 0 at (0, 0) to 255 at (4, 0): (255 x shade) >> 8 gives
    // 0, 62, 126 and 190; green and blue under 255 give 254.
    const auto texture = uniform_map(0xFFFFFFFFu);
    GouraudTextureCorner right = at({4, 0}, 10, 255);
    GouraudTextureCorner left = at({0, 0}, 10, 255);
    GouraudTextureCorner bottom = at({0, 4}, 10, 255);
    // With red 0 at both ends of the left edge, red changes along x alone in the top row: 63.75 a
    // pixel, cut to 0, 63, 127 and 191.
    left.lit.red = bottom.lit.red = 0;
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw({left, right, bottom}, texture, view);
    const std::uint32_t top_row[] = {0x0000FEFEu, 0x003EFEFEu, 0x007EFEFEu, 0x00BEFEFEu,
                                     GuardedView<std::int32_t>::background};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(view.color(x, 0), top_row[x]) << "x " << x;
}

TEST(GouraudTextureTriangle, EdgeSlopesTakeTheCornerDifferenceAsASigned16BitNumber) {
    // Depth 32,767 at the top corners and -32,768 at the bottom: the difference -65,535 wraps
    // to 1, so the depth slope of both edges is 256 / 10 = 25 and row y has the depth
    // 32,767 x 256 + 25 y in every pixel.
    const auto texture = uniform_map(0xFFFFFFFFu);
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw({at({0, 0}, 32767, 255), at({10, 0}, 32767, 255), at({0, 10}, -32768, 255)}, texture,
         view);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(view.depth(0, y), 32767 * 256 + 25 * y) << "row " << y;
        // Row y ends at x = 9 - y, because the right edge runs through 10 - y and its pixel is
        // left out. Equal depths at both ends show that the two edges wrapped alike.
        EXPECT_EQ(view.depth(9 - y, y), 32767 * 256 + 25 * y) << "row " << y;
    }
}

TEST(GouraudTextureTriangle, EveryCornerOrderDrawsTheSameImage) {
    const auto texture = position_map();
    std::mt19937 rng(7);
    for (int run = 0; run < 40; ++run) {
        expect_every_corner_order_draws_the_same(
            random_corners(rng), [&](const Corners& order, GuardedView<std::int32_t>& view) {
                draw(order, texture, view);
            });
    }
}

TEST(GouraudTextureTriangle, PackedLightDrawsWhatChannelsApartDraw) {
    // Light corners within 0 to 255 take the packed light; drawn over each other, the same
    // triangles with the channels interpolated apart leave every colour and depth cell the same.
    const std::vector<std::uint32_t> texture = position_map();
    // Bypasses the choice of packed light by building the generic corner directly. The values must
    // stand in the order the shader's attributes expect: depth, blue, green, red, u, v.
    const auto apart_corner = [](const GouraudTextureCorner& c) {
        return TriangleCorner<GouraudTexturing>{
            c.lit.p, {c.lit.z, c.lit.blue, c.lit.green, c.lit.red, c.tex.u, c.tex.v}};
    };
    std::mt19937 rng(66);
    std::uniform_int_distribution<int> light(0, 255);
    GuardedView<std::int32_t> packed{depth_clear_fixed};
    GuardedView<std::int32_t> apart{depth_clear_fixed};
    for (int run = 0; run < 400; ++run) {
        Corners c = random_corners(rng);
        for (GouraudTextureCorner& corner : c) {
            // Blue is drawn again from 0, because random_corners starts its lights at 2 and would
            // leave out the low end of the packed range.
            corner.lit.blue = static_cast<std::uint16_t>(light(rng));
            // In every fourth run red is 255 at all three corners, which holds one channel at the
            // top of its range across the whole triangle.
            if (run % 4 == 0) corner.lit.red = 255;
        }
        draw(c, texture, packed);
        draw_triangle(GouraudTexturing{texture.data()}, apart_corner(c[0]), apart_corner(c[1]),
                      apart_corner(c[2]), apart.colors(), apart.depths());
    }
    EXPECT_TRUE(packed == apart);
}

}  // namespace
