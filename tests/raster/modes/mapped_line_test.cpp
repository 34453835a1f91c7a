/*
 * Draws textured, depth-tested lines and checks which pixels appear, which texel each shows and
 * what depth it leaves. The fixture holds a map and a cleared view for the hand-worked cases;
 * further tests cover lines that must be dropped whole and compare the vector shader with its
 * value-by-value twin. Two rules run through the expected numbers: the end with the greater
 * coordinate along the longer axis is left out, whichever end is passed first, and a pixel must be
 * strictly nearer than the stored depth to be drawn.
 */
#include "raster/modes/mapped_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "raster/modes/line_pixels.h"
#include "raster/scan/depth_line_stepping.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"
#include "test_maps.h"

namespace {

constexpr std::uint32_t untouched = GuardedView<std::int32_t>::background;

MappedCorner end_at(int x, int y, int u, int v, int z = 1000) {
    return {{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
            static_cast<std::int16_t>(z),
            {static_cast<std::int16_t>(u), static_cast<std::int16_t>(v)}};
}

// Coverage is judged by colour, so depths a test stores beforehand do not count as drawn pixels.
// Both ends of a row's run belong to it.
PixelSet drawn(const GuardedView<std::int32_t>& view) {
    PixelSet pixels;
    for (const RowCover& row : view.covered_rows()) {
        for (int x = row.first; x <= row.last; ++x) pixels.insert({x, row.y});
    }
    return pixels;
}

// The framework builds a new fixture for each test, so a map or view changed in one does not reach
// the next. The map pointer is fetched at each draw, which lets a test replace the map first.
class MappedLine : public testing::Test {
protected:
    void draw(const MappedCorner& a, const MappedCorner& b) {
        draw_mapped_line(a, b, map.data(), view.colors(), view.depths());
    }
    std::vector<std::uint32_t> map = position_map();
    GuardedView<std::int32_t> view{depth_clear_fixed};
};

TEST_F(MappedLine, ShowsTheTexelsUpToButNotIncludingTheFarEndsInEitherEndOrder) {
    for (const bool left_first : {true, false}) {
        // Without a new view the pixels of the first pass would still be there and satisfy the
        // checks for the second.
        view = GuardedView<std::int32_t>{depth_clear_fixed};
        const MappedCorner left = end_at(0, 0, 0, 7);
        const MappedCorner right = end_at(4, 0, 4, 7);
        draw(left_first ? left : right, left_first ? right : left);
        // Whole texels, top byte included; (4, 7) of the far end is never shown.
        for (int x = 0; x < 4; ++x) EXPECT_EQ(view.color(x, 0), position_texel(x, 7)) << x;
        // The pixel at x = 4 stays empty in both passes, so the end left out is the right one and
        // not simply the second argument.
        EXPECT_EQ(view.color(4, 0), untouched);
    }
}

TEST_F(MappedLine, EndsWithOneMapCoordinateShowThatTexelEverywhere) {
    draw(end_at(30, 40, 123, 321), end_at(10, 47, 123, 321));
    const PixelSet pixels = drawn(view);
    // The line spans 20 columns and 7 rows, so it steps along x and draws one pixel in each of the
    // columns 10 to 29.
    ASSERT_EQ(pixels.size(), 20u);
    for (const auto& [x, y] : pixels) EXPECT_EQ(view.color(x, y), position_texel(123, 321));
}

TEST_F(MappedLine, ASteepLineStepsItsDepthAndLeavesPixelsBehindANearerSurface) {
    // (0, 0) to (2, 5): pixels (0, 0), (0, 1), (0, 2), (1, 3), (1, 4) with depths 1000 to 1005
    // in fifths; a nearer surface covers (0, 2), equal depth covers (1, 3).
    view.set_depth(0, 2, 50 * 256);
    // This is exactly the line's own depth at its fourth pixel, 1003 x 256 = 256,768, and a tie
    // must fail.
    view.set_depth(1, 3, 256000 + 3 * 256);
    draw(end_at(2, 5, 2, 50, 1005), end_at(0, 0, 0, 0, 1000));
    // x advances 0.4 a row and is cut to whole pixels: 0, 0.4, 0.8, 1.2, 1.6 give columns 0, 0, 0,
    // 1, 1. The two covered pixels are missing from the set.
    EXPECT_EQ(drawn(view), (PixelSet{{0, 0}, {0, 1}, {1, 4}}));
    EXPECT_EQ(view.depth(0, 0), 256000);
    EXPECT_EQ(view.depth(0, 1), 256256);
    // A rejected pixel leaves the stored depth alone.
    EXPECT_EQ(view.depth(0, 2), 50 * 256);
    EXPECT_EQ(view.depth(1, 3), 256768);
    EXPECT_EQ(view.depth(1, 4), 257024);
    // v runs 0, 10, 20, 30, 40 and u 0, 0.4, 0.8, 1.2, 1.6.
    EXPECT_EQ(view.color(0, 1), position_texel(0, 10));
    EXPECT_EQ(view.color(1, 4), position_texel(1, 40));
}

TEST_F(MappedLine, APixelThatFailsTheDepthTestReadsNoTexel) {
    // The line lies wholly behind a nearer surface, and its map is no map at all.
    for (int x = 0; x < 10; ++x) view.set_depth(x, 3, 0);
    // Depth 0 is nearer than the line's 1000 x 256 in all ten pixels, x 0 to 9. With a null map, a
    // texel read before the depth test, or in spite of it, would go through an invalid pointer.
    draw_mapped_line(end_at(0, 3, 5, 5), end_at(10, 3, 9, 9), nullptr, view.colors(),
                     view.depths());
    EXPECT_TRUE(drawn(view).empty());
}

TEST_F(MappedLine, AMapCoordinateOf512WrapsIntoTheNextRow) {
    // Texture coordinates reach 512: column 512 of row 3 is column 0 of row 4, row 512 is row 0.
    draw(end_at(0, 0, 512, 3), end_at(3, 0, 512, 3));
    // Row 512 gives the index 512 x 512 + 6 = 262,150, which wraps at 262,144 to 6. In the line
    // above, 3 x 512 + 512 = 2048 is already the start of row 4 and needs no wrap.
    draw(end_at(0, 1, 6, 512), end_at(3, 1, 6, 512));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(view.color(x, 0), position_texel(0, 4));
        EXPECT_EQ(view.color(x, 1), position_texel(6, 0));
    }
}

TEST_F(MappedLine, SpotMapTexelsKeepTheirTopByteFF) {
    map = uniform_map(0xFF37FFFFu);
    draw(end_at(100, 100, 0, 0), end_at(140, 120, 511, 511));
    const PixelSet pixels = drawn(view);
    // 40 columns against 20 rows make x the longer axis: one pixel a column, the far end left out.
    ASSERT_EQ(pixels.size(), 40u);
    for (const auto& [x, y] : pixels) EXPECT_EQ(view.color(x, y), 0xFF37FFFFu);
}

struct OutsideCase {
    const char* name;
    int xa, ya, xb, yb;
};

void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }

class MappedLineOutsideTheView : public testing::TestWithParam<OutsideCase> {};

TEST_P(MappedLineOutsideTheView, DrawsNothing) {
    const OutsideCase& c = GetParam();
    const auto map = position_map();
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw_mapped_line(end_at(c.xa, c.ya, 0, 0), end_at(c.xb, c.yb, 9, 9), map.data(), view.colors(),
                     view.depths());
    EXPECT_TRUE(drawn(view).empty());
    EXPECT_TRUE(view.guards_intact());
}

// A line is dropped whole when either end lies outside, not clipped: from x 890 to 900 ten pixels
// would be visible, and the end at 900 would not be drawn anyway, yet nothing may appear. Equal
// ends leave no pixel once the far end is excluded.
INSTANTIATE_TEST_SUITE_P(Ends, MappedLineOutsideTheView,
                         testing::Values(OutsideCase{"EndAtX900", 890, 5, 900, 5},
                                         OutsideCase{"EndAtY600", 5, 590, 5, 600},
                                         OutsideCase{"NegativeX", -1, 5, 10, 5},
                                         OutsideCase{"NegativeY", 5, -1, 5, 10},
                                         OutsideCase{"BothEndsEqual", 7, 7, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The vector shader and its value-by-value twin draw identical colour and depth for any line,
// over a depth buffer that already holds surfaces.
void expect_vector_matches_plain(std::mt19937& random, int max_x, int max_y, int lines) {
    std::uniform_int_distribution<int> x_of(-3, max_x);
    std::uniform_int_distribution<int> y_of(-3, max_y);
    std::uniform_int_distribution<int> depth_of(-32768, 32767);
    std::uniform_int_distribution<int> coordinate_of(0, 512);
    // Line depths reach from -32,768 x 256 = -8,388,608 to 32,767 x 256 = 8,388,352. The stored
    // range is slightly wider, so pixels both pass and fail, and some cells beat or lose to any
    // line.
    std::uniform_int_distribution<std::int32_t> stored_depth(-9'000'000, 9'000'000);
    const auto map = position_map();
    GuardedView<std::int32_t> vector_drawn{depth_clear_fixed};
    for (int y = 0; y < view_height; ++y) {
        for (int x = 0; x < view_width; ++x) vector_drawn.set_depth(x, y, stored_depth(random));
    }
    // Copied after the depths are filled in, so both drawings start from the same surfaces.
    GuardedView<std::int32_t> plain_drawn = vector_drawn;
    for (int line = 0; line < lines; ++line) {
        // The language does not fix the order in which these arguments draw from the generator.
        // The comparison does not depend on it, since both drawings receive the same a and b.
        auto random_end = [&] {
            return end_at(x_of(random), y_of(random), coordinate_of(random), coordinate_of(random),
                          depth_of(random));
        };
        const MappedCorner a = random_end();
        const MappedCorner b = random_end();
        draw_mapped_line(a, b, map.data(), vector_drawn.colors(), vector_drawn.depths());
        // A new shader for each line, so nothing it may hold carries over from the line before. It
        // goes straight to the shared line stepper, while draw_mapped_line picks its own shader.
        MappedLinePlainShader plain{map.data()};
        draw_depth_tested_line(a, b, plain, plain_drawn.colors(), plain_drawn.depths());
    }
    ASSERT_TRUE(vector_drawn == plain_drawn);
    EXPECT_TRUE(vector_drawn.guards_intact());
}

TEST(MappedLineShaders, VectorShaderMatchesItsPlainTwinBitForBit) {
    std::mt19937 random(2025);
    // Ends from -3 to 40 give runs of at most 40 pixels, many of them short, and the overlaps make
    // later lines meet depths written by earlier ones.
    expect_vector_matches_plain(random, 40, 40, 20000);   // short lines crossing each other
    expect_vector_matches_plain(random, 902, 602, 2000);  // whole-view lines and guard misses
}

}  // namespace
