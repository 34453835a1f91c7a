// What a Gouraud span adds to the shared rules: channels handed over as whole values, stepped
// in 24.8 from a zero fraction, and saturated into the pixel bytes.
#include <gtest/gtest.h>

#include <vector>

#include "raster/modes/gouraud_triangle.h"
#include "span_kind.h"

namespace {

constexpr std::uint32_t pixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Depth 24.8, then blue, green and red as whole channel values.
GouraudShading::Attributes::End end(std::int32_t z, std::int32_t red, std::int32_t green,
                                    std::int32_t blue) {
    return {z, blue, green, red};
}

class GouraudSpan : public testing::TestWithParam<SpanLoop<SpanDraw<GouraudShading>>> {
protected:
    void draw(int y, int xa, const GouraudShading::Attributes::End& a, int xb,
              const GouraudShading::Attributes::End& b) {
        GetParam().draw(view, GouraudShading{}, y, xa, a, xb, b);
    }
    std::vector<std::uint32_t> row_colors(int y, int first, int count) const {
        std::vector<std::uint32_t> colors;
        for (int x = first; x < first + count; ++x) colors.push_back(view.color(x, y));
        return colors;
    }
    GuardedView<std::int32_t> view{depth_clear_fixed};
};

TEST_P(GouraudSpan, RedFrom0To255OverFourPixelsStopsBeforeTheRightEnd) {
    // dc = 16320: red 0, 63, 127 and 191; the right end's 255 is never written.
    draw(0, 0, end(1000 * 256, 0, 0, 0), 4, end(1000 * 256, 255, 0, 0));
    EXPECT_EQ(row_colors(0, 0, 5), (std::vector<std::uint32_t>{
                                       pixel(0, 0, 0), pixel(63, 0, 0), pixel(127, 0, 0),
                                       pixel(191, 0, 0), GuardedView<std::int32_t>::background}));
}

TEST_P(GouraudSpan, LeftPixelCarriesTheLeftChannelsExactly) {
    // Ends in either order; the left end is the one with the smaller column.
    draw(2, 30, end(500 * 256, 200, 100, 0), 10, end(500 * 256, 12, 34, 56));
    EXPECT_EQ(view.color(10, 2), pixel(12, 34, 56));
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{2, 10, 29}}));
}

TEST_P(GouraudSpan, ChannelsSaturateInGroupsAndSinglePixelsAlike) {
    // Red from 1 at x = -1 to 0 at x = 7 has dc = -32; the clip adds floor(-32 / 256) = -1, so
    // red starts at 0 and falls below it: every pixel is written with red 0. Green above 255
    // (a corner outside 0 to 255) is written as 255. Pixels 0 to 6: one group, three singles.
    draw(5, -1, end(700 * 256, 1, 300, 40), 7, end(700 * 256, 0, 300, 40));
    EXPECT_EQ(row_colors(5, 0, 7), std::vector<std::uint32_t>(7, pixel(0, 255, 40)));
}

INSTANTIATE_TEST_SUITE_P(BothLoops, GouraudSpan, both_span_loops<GouraudShading>(),
                         SpanLoopName{});

}  // namespace
