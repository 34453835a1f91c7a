/*
 * Exercises the span that interpolates red, green and blue along with a fixed-point depth. Each
 * end carries its depth and three channels together, so swapping or clipping the ends has to move
 * all four. The fixture draws with either the four-pixel loop or its one-pixel twin and reads runs
 * of colour back from the view; a closing random test compares the loops with each other.
 */
#include "raster/gouraud_span.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/fixed_point.h"
#include "triangle_test_view.h"

namespace {

using GouraudSpanFunction = void (*)(std::int16_t, std::int16_t, const GouraudSpanEnd&,
                                     std::int16_t, const GouraudSpanEnd&, std::uint32_t*,
                                     std::int32_t*);

using GouraudSpanLoop = SpanLoop<GouraudSpanFunction>;

// The channels must lie in 0 to 255, or their bits run into the neighbouring byte.
constexpr std::uint32_t pixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

class GouraudSpan : public testing::TestWithParam<GouraudSpanLoop> {
protected:
    void draw(int y, int xa, const GouraudSpanEnd& a, int xb, const GouraudSpanEnd& b) {
        GetParam().draw(static_cast<std::int16_t>(y), static_cast<std::int16_t>(xa), a,
                        static_cast<std::int16_t>(xb), b, view.colors(), view.depths());
    }
    std::vector<std::uint32_t> row_colors(int y, int first, int count) const {
        std::vector<std::uint32_t> colors;
        for (int x = first; x < first + count; ++x) colors.push_back(view.color(x, y));
        return colors;
    }
    GuardedView<std::int32_t> view{depth_clear_fixed};
};

TEST_P(GouraudSpan, RedFrom0To255OverFourPixelsStopsBeforeTheRightEnd) {
    // In 256ths red steps by 255 * 256 / 4 = 16320 a pixel; 16320, 32640 and 48960 shifted down by
    // 8 give 63, 127 and 191. Column 4 is the right end and is not drawn, so 255 does not appear.
    draw(0, 0, {1000 * 256, 0, 0, 0}, 4, {1000 * 256, 255, 0, 0});
    EXPECT_EQ(row_colors(0, 0, 5), (std::vector<std::uint32_t>{
                                       pixel(0, 0, 0), pixel(63, 0, 0), pixel(127, 0, 0),
                                       pixel(191, 0, 0), GuardedView<std::int32_t>::background}));
}

TEST_P(GouraudSpan, LeftPixelCarriesTheLeftChannelsExactly) {
    // Ends in either order; the left end is the one with the smaller column.
    draw(2, 30, {500 * 256, 200, 100, 0}, 10, {500 * 256, 12, 34, 56});
    EXPECT_EQ(view.color(10, 2), pixel(12, 34, 56));
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{2, 10, 29}}));
}

TEST_P(GouraudSpan, ChannelsSaturateInGroupsAndSinglePixelsAlike) {
    // Red from 1 at x = -1 to 0 at x = 7 has dc = -32; the clip adds floor(-32 / 256) = -1, so
    // red starts at 0 and falls below it: every pixel is written with red 0. Green above 255
    // (a corner outside 0 to 255) is written as 255. Pixels 0 to 6: one group, three singles.
    draw(5, -1, {700 * 256, 1, 300, 40}, 7, {700 * 256, 0, 300, 40});
    // Kept as low bytes, a red of -1 would show as 255 and a green of 300 as 44.
    EXPECT_EQ(row_colors(5, 0, 7), std::vector<std::uint32_t>(7, pixel(0, 255, 40)));
}

TEST_P(GouraudSpan, EqualDepthFailsInGroupsAndSinglePixels) {
    draw(4, 20, {300 * 256, 255, 0, 0}, 27, {307 * 256, 255, 0, 0});
    draw(4, 20, {300 * 256, 0, 0, 255}, 27, {307 * 256, 0, 0, 255});
    EXPECT_EQ(row_colors(4, 20, 7), std::vector<std::uint32_t>(7, pixel(255, 0, 0)));
}

TEST_P(GouraudSpan, DepthFollowsTheSharedSpanRules) {
    // The same figure as the solid span: x = -10 to 20, z_l = 256000, dz = 256.
    draw(7, -10, {256000, 9, 9, 9}, 20, {256000 + 30 * 256, 9, 9, 9});
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{7, 0, 19}}));
    EXPECT_EQ(view.depth(0, 7), 258560);
    EXPECT_EQ(view.depth(19, 7), 258560 + 19 * 256);
    // Depth 0 is nearer than a cleared pixel, so it is the row and column guards that must turn
    // these spans away.
    for (const int row : {-1, 600}) draw(row, 0, {0, 9, 9, 9}, 10, {0, 9, 9, 9});
    draw(3, 900, {0, 9, 9, 9}, 950, {0, 9, 9, 9});
    draw(3, -20, {0, 9, 9, 9}, 0, {0, 9, 9, 9});
    // The view is not replaced in between, so the list must still hold the first span alone.
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{7, 0, 19}}));
    EXPECT_TRUE(view.guards_intact());
}

INSTANTIATE_TEST_SUITE_P(BothLoops, GouraudSpan,
                         testing::Values(GouraudSpanLoop{"FourPixelGroups", draw_gouraud_span},
                                         GouraudSpanLoop{"OnePixelTwin", draw_gouraud_span_plain}),
                         SpanLoopName{});

struct GouraudEnds {
    GouraudSpanEnd a;
    GouraudSpanEnd b;
};

template <GouraudSpanFunction draw>
void draw_random(const RandomSpan& s, const GouraudEnds& e, GuardedView<std::int32_t>& view) {
    draw(s.y, s.xa, e.a, s.xb, e.b, view.colors(), view.depths());
}

TEST(GouraudSpanTwins, AgreeBitForBitOnRandomSpans) {
    std::uniform_int_distribution<std::int32_t> depth(-40 * 256, 40 * 256);
    std::uniform_int_distribution<std::int32_t> channel(0, 255);
    // Channels stay within 0 to 255 here; corners outside that range are left to the saturation
    // test. Braces take the random numbers left to right: depth, then red, green and blue.
    const auto random_end = [&](std::mt19937& r) {
        return GouraudSpanEnd{depth(r), channel(r), channel(r), channel(r)};
    };
    expect_twins_agree(
        255, depth_clear_fixed,
        [&](std::mt19937& r) {
            return GouraudEnds{random_end(r), random_end(r)};
        },
        depth, draw_random<draw_gouraud_span>, draw_random<draw_gouraud_span_plain>);
}

}  // namespace
