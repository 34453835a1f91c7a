/*
 * Checks the solid-colour span, which fills one row of a 900 x 600 view between two columns and
 * interpolates a fixed-point depth, the smaller depth winning. The fixture sends the same calls to
 * the four-pixel loop and to its one-pixel twin, then reads colours, depths and guards back from a
 * GuardedView. Where cases must not affect one another the view is replaced first, since stored
 * depths decide what a later span may write. A last test compares the two loops on random spans.
 */
#include "raster/flat_span.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/fixed_point.h"
#include "triangle_test_view.h"

namespace {

using FlatSpanFunction = void (*)(std::int16_t, std::int16_t, std::int16_t, std::int32_t,
                                  std::int32_t, std::uint32_t, std::uint32_t*, std::int32_t*);

using FlatSpanLoop = SpanLoop<FlatSpanFunction>;

// These figures hold for the four-pixel loop and its twin alike.
class FlatSpan : public testing::TestWithParam<FlatSpanLoop> {
protected:
    void draw(int y, int xa, int xb, std::int32_t za, std::int32_t zb, std::uint32_t color) {
        GetParam().draw(static_cast<std::int16_t>(y), static_cast<std::int16_t>(xa),
                        static_cast<std::int16_t>(xb), za, zb, color, view.colors(), view.depths());
    }
    GuardedView<std::int32_t> view{depth_clear_fixed};
};

TEST_P(FlatSpan, ClippedAtTheLeftKeepsTheStepOfTheUnclippedEnds) {
    // From x = -10 to 20 with z_l = 256000 and dz = 256.
    draw(7, -10, 20, 256000, 256000 + 30 * 256, 0x123456);
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{7, 0, 19}}));
    // The step is 30 * 256 / 30 = 256 and ten columns are cut off, so column 0 gets 256000 + 10 *
    // 256 = 258560. A step taken from the 20 visible pixels would be 384.
    EXPECT_EQ(view.depth(0, 7), 258560);
    EXPECT_EQ(view.depth(1, 7), 258816);
    EXPECT_EQ(view.depth(19, 7), 258560 + 19 * 256);
    EXPECT_EQ(view.depth(20, 7), depth_clear_fixed);
    EXPECT_TRUE(view.guards_intact());
}

// One span and the rows it should cover, each with its first and last column inclusive; an empty
// list means nothing is drawn.
struct SpanGuardCase {
    int y;
    int xa;
    int xb;
    std::vector<RowCover> covered;
};

TEST_P(FlatSpan, GuardsKeepEveryPixelInsideTheView) {
    // The last two cases span 65535 columns, more than a signed 16-bit difference can hold, and
    // must still come out as columns 0 to 899.
    const SpanGuardCase cases[] = {
        {3, 890, 950, {{3, 890, 899}}},  // cut at 899
        {3, 950, 890, {{3, 890, 899}}},  // ends in either order
        {3, 900, 950, {}},               // x_l = 900
        {3, -20, 0, {}},                 // x_r = 0
        {3, -20, 1, {{3, 0, 0}}},
        {3, 12, 12, {}},  // equal ends draw nothing
        {3, 12, 13, {{3, 12, 12}}},
        {-1, 0, 10, {}},
        {600, 0, 10, {}},
        {0, 0, 10, {{0, 0, 9}}},
        {599, 0, 10, {{599, 0, 9}}},
        {5, -32768, 32767, {{5, 0, 899}}},
        {5, 32767, -32768, {{5, 0, 899}}},
    };
    for (const SpanGuardCase& c : cases) {
        // Without a fresh view the equal depths of an earlier case would block this one, and its
        // pixels would still count as covered.
        view = GuardedView<std::int32_t>{depth_clear_fixed};
        draw(c.y, c.xa, c.xb, 1000 * 256, 1000 * 256, 0xFFFFFF);
        EXPECT_EQ(view.covered_rows(), c.covered)
            << "row " << c.y << " from " << c.xa << " to " << c.xb;
        EXPECT_TRUE(view.guards_intact());
    }
}

TEST_P(FlatSpan, EveryLengthDrawsExactlyItsPixelsWithTheirDepths) {
    // 1 to 3 pixels use only single pixels, 5 one group and one single pixel; starts at every
    // alignment.
    for (int length = 1; length <= 9; ++length) {
        for (int start = 10; start < 14; ++start) {
            view = GuardedView<std::int32_t>{depth_clear_fixed};
            // The depth rises by 3 * 256 = 768 per pixel at any length, so the division leaves no
            // remainder and the expected depths are exact.
            draw(2, start, start + length, 5000 * 256, (5000 + 3 * length) * 256, 0x00AA00);
            ASSERT_EQ(view.covered_rows(), (std::vector<RowCover>{{2, start, start + length - 1}}))
                << "length " << length;
            for (int i = 0; i < length; ++i) {
                EXPECT_EQ(view.depth(start + i, 2), (5000 + 3 * i) * 256) << "length " << length;
                EXPECT_EQ(view.color(start + i, 2), 0xFF00AA00u);
            }
        }
    }
}

TEST_P(FlatSpan, EqualDepthFailsInGroupsAndSinglePixels) {
    // Seven pixels: one group of four and three single pixels. The second span has the same
    // depths as the first and must leave the first one's colour everywhere.
    draw(4, 20, 27, 300 * 256, 307 * 256, 0xFF0000);
    draw(4, 20, 27, 300 * 256, 307 * 256, 0x0000FF);
    for (int x = 20; x < 27; ++x) EXPECT_EQ(view.color(x, 4), 0xFFFF0000u) << "x " << x;
}

TEST_P(FlatSpan, OnlyTheNearerPixelsOfAGroupChange) {
    // Stored depths alternate nearer and farther than the span's constant depth.
    for (int x = 40; x < 48; ++x) view.set_depth(x, 1, (x % 2 == 0) ? 100 * 256 : 900 * 256);
    draw(1, 40, 48, 500 * 256, 500 * 256, 0x00FF00);
    for (int x = 40; x < 48; ++x) {
        const bool drawn = x % 2 != 0;
        EXPECT_EQ(view.color(x, 1), drawn ? 0xFF00FF00u : GuardedView<std::int32_t>::background)
            << x;
        EXPECT_EQ(view.depth(x, 1), drawn ? 500 * 256 : 100 * 256) << x;
    }
}

TEST_P(FlatSpan, TopByteIsAlwaysFF) {
    const std::uint32_t colors[] = {0x00123456, 0x7F123456, 0xFF123456, 0x00000000};
    for (const std::uint32_t color : colors) {
        view = GuardedView<std::int32_t>{depth_clear_fixed};
        // Six pixels make one group and two single pixels, so both ways of writing the colour are
        // seen.
        draw(9, 0, 6, 0, 0, color);
        for (int x = 0; x < 6; ++x) EXPECT_EQ(view.color(x, 9), 0xFF000000u | color);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLoops, FlatSpan,
                         testing::Values(FlatSpanLoop{"FourPixelGroups", draw_flat_span},
                                         FlatSpanLoop{"OnePixelTwin", draw_flat_span_plain}),
                         SpanLoopName{});

struct FlatEnds {
    std::int32_t za;
    std::int32_t zb;
    std::uint32_t color;
};

template <FlatSpanFunction draw>
void draw_random(const RandomSpan& s, const FlatEnds& e, GuardedView<std::int32_t>& view) {
    draw(s.y, s.xa, s.xb, e.za, e.zb, e.color, view.colors(), view.depths());
}

TEST(FlatSpanTwins, AgreeBitForBitOnRandomSpans) {
    std::uniform_int_distribution<std::int32_t> depth(-40 * 256, 40 * 256);
    expect_twins_agree(
        20240611, depth_clear_fixed,
        [&](std::mt19937& r) {
            // Braces evaluate left to right, so za, zb and color take their random numbers in a
            // fixed order.
            return FlatEnds{depth(r), depth(r), static_cast<std::uint32_t>(r())};
        },
        depth, draw_random<draw_flat_span>, draw_random<draw_flat_span_plain>);
}

}  // namespace
