/*
 * Runs the solid-colour span with floating-point depths through the four-pixel loop and its
 * one-pixel twin. The parameterised tests draw through the fixture into a GuardedView and compare
 * stored depths exactly, which works because the ends are chosen to give steps that a float holds
 * without rounding. The random test drops that choice and asks only that the two loops agree.
 */
#include "raster/float_depth_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "raster/fixed_point.h"
#include "triangle_test_view.h"

namespace {

using FloatDepthSpanFunction = void (*)(std::int16_t, std::int16_t, std::int16_t, float, float,
                                        std::uint32_t, std::uint32_t*, float*);

using FloatDepthSpanLoop = SpanLoop<FloatDepthSpanFunction>;

class FloatDepthSpan : public testing::TestWithParam<FloatDepthSpanLoop> {
protected:
    void draw(int y, int xa, int xb, float za, float zb, std::uint32_t color) {
        GetParam().draw(static_cast<std::int16_t>(y), static_cast<std::int16_t>(xa),
                        static_cast<std::int16_t>(xb), za, zb, color, view.colors(), view.depths());
    }
    GuardedView<float> view{depth_clear_float};
};

TEST_P(FloatDepthSpan, SixPixelsTakeTheLanesOfTwoGroups) {
    // z_l = 1000.0 and dz = 0.5: four pixels of the first group, then lanes 0 and 1 of the next.
    draw(3, 10, 16, 1000.0f, 1003.0f, 0x445566);
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{3, 10, 15}}));
    // Multiples of 0.5 near 1000 are exact in a float, so plain equality holds whether a depth
    // comes from a product or from repeated sums.
    const float expected[] = {1000.0f, 1000.5f, 1001.0f, 1001.5f, 1002.0f, 1002.5f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view.depth(10 + i, 3), expected[i]) << "pixel " << i;
        EXPECT_EQ(view.color(10 + i, 3), 0xFF445566u);
    }
    EXPECT_TRUE(view.guards_intact());
}

TEST_P(FloatDepthSpan, LeftClipMovesTheDepthAlongTheUnclippedStep) {
    // The step is 3.0 / 6 = 0.5 over the unclipped ends, and three columns are cut off: 1000.0 + 3
    // * 0.5 = 1001.5 at column 0.
    draw(3, -3, 3, 1000.0f, 1003.0f, 0x445566);
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{3, 0, 2}}));
    EXPECT_EQ(view.depth(0, 3), 1001.5f);
    EXPECT_EQ(view.depth(2, 3), 1002.5f);
}

TEST_P(FloatDepthSpan, EqualDepthFailsInGroupsAndSinglePixels) {
    draw(4, 20, 27, 1000.0f, 1007.0f, 0xFF0000);
    // The step is 1.0, so both spans have depths 1000.0 to 1006.0, and a tie keeps the earlier red
    // in the group at 20 to 23 and in the single pixels at 24 to 26.
    draw(4, 20, 27, 1000.0f, 1007.0f, 0x0000FF);
    for (int x = 20; x < 27; ++x) EXPECT_EQ(view.color(x, 4), 0xFFFF0000u) << "x " << x;
}

TEST_P(FloatDepthSpan, GuardsMatchTheIntegerDepthSpan) {
    const struct {
        int y, xa, xb;
        std::vector<RowCover> covered;
    } cases[] = {
        {3, 890, 950, {{3, 890, 899}}},
        {3, 900, 950, {}},
        {3, -20, 0, {}},
        {-1, 0, 10, {}},
        {600, 0, 10, {}},
        {3, 12, 12, {}},
        {5, 32767, -32768, {{5, 0, 899}}},
    };
    for (const auto& c : cases) {
        // A view left from an earlier case could already hold 1000.0 and turn away this case's
        // equal depths.
        view = GuardedView<float>{depth_clear_float};
        draw(c.y, c.xa, c.xb, 1000.0f, 1000.0f, 0xFFFFFF);
        EXPECT_EQ(view.covered_rows(), c.covered)
            << "row " << c.y << " from " << c.xa << " to " << c.xb;
        EXPECT_TRUE(view.guards_intact());
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothLoops, FloatDepthSpan,
    testing::Values(FloatDepthSpanLoop{"FourPixelGroups", draw_float_depth_span},
                    FloatDepthSpanLoop{"OnePixelTwin", draw_float_depth_span_plain}),
    SpanLoopName{});

struct FloatDepthEnds {
    float za;
    float zb;
    std::uint32_t color;
};

template <FloatDepthSpanFunction draw>
void draw_random(const RandomSpan& s, const FloatDepthEnds& e, GuardedView<float>& view) {
    draw(s.y, s.xa, s.xb, e.za, e.zb, e.color, view.colors(), view.depths());
}

TEST(FloatDepthSpanTwins, AgreeBitForBitOnRandomSpans) {
    // Depths with fractions of every size, so that the lane products and sums round.
    std::uniform_real_distribution<float> depth(900.0f, 1100.0f);
    // Float sums depend on their order, so a loop that adds the step pixel by pixel could differ
    // in the last bits from one that multiplies it; the twin has to round where the lanes do.
    expect_twins_agree(
        6000, depth_clear_float,
        [&](std::mt19937& r) {
            return FloatDepthEnds{depth(r), depth(r), static_cast<std::uint32_t>(r())};
        },
        depth, draw_random<draw_float_depth_span>, draw_random<draw_float_depth_span_plain>);
}

}  // namespace
