// What a mapped span adds to the shared rules: u and v stepped in 24.8 from the unclipped
// ends, each pixel the whole texel at the integer parts of its position.
#include <gtest/gtest.h>

#include <vector>

#include "raster/modes/mapped_triangle.h"
#include "span_kind.h"
#include "test_maps.h"

namespace {

// Depth, u and v as 24.8 values.
MappedTexturing::Attributes::End end(std::int32_t z, std::int32_t u, std::int32_t v) {
    return {z, u, v};
}

class MappedSpan : public testing::TestWithParam<SpanLoop<SpanDraw<MappedTexturing>>> {
protected:
    void draw(int y, int xa, const MappedTexturing::Attributes::End& a, int xb,
              const MappedTexturing::Attributes::End& b) {
        GetParam().draw(view, MappedTexturing{map.data()}, y, xa, a, xb, b);
    }
    std::vector<std::uint32_t> row_colors(int y, int first, int count) const {
        std::vector<std::uint32_t> colors;
        for (int x = first; x < first + count; ++x) colors.push_back(view.color(x, y));
        return colors;
    }
    std::vector<std::uint32_t> map = position_map();
    GuardedView<std::int32_t> view{depth_clear_fixed};
};

constexpr std::uint32_t untouched = GuardedView<std::int32_t>::background;

TEST_P(MappedSpan, UFrom0To4OverFourPixelsShowsTexels0To3) {
    draw(0, 0, end(1000 * 256, 0, 0), 4, end(1000 * 256, 4 * 256, 0));
    EXPECT_EQ(row_colors(0, 0, 5),
              (std::vector<std::uint32_t>{position_texel(0, 0), position_texel(1, 0),
                                          position_texel(2, 0), position_texel(3, 0), untouched}));
}

TEST_P(MappedSpan, ALeftClipMovesThePositionOnByTheClippedSteps) {
    // The same span moved to x = -2 .. 2: the two clipped pixels take texels 0 and 1 with them.
    draw(0, -2, end(1000 * 256, 0, 0), 2, end(1000 * 256, 4 * 256, 0));
    EXPECT_EQ(row_colors(0, 0, 3),
              (std::vector<std::uint32_t>{position_texel(2, 0), position_texel(3, 0), untouched}));
    EXPECT_TRUE(view.guards_intact());
}

TEST_P(MappedSpan, VRunsDownTheRowsOfTheMapWithTheTopByteKept) {
    // Nine pixels, two groups and one single pixel: v from row 10 to row 28 in steps of two
    // rows, u fixed at column 300 with a fraction that the floor drops.
    draw(7, 20, end(0, 300 * 256 + 200, 10 * 256), 29, end(0, 300 * 256 + 200, 28 * 256));
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < 9; ++i) expected.push_back(position_texel(300, 10 + 2 * i));
    EXPECT_EQ(row_colors(7, 20, 9), expected);
}

TEST_P(MappedSpan, APositionPastTheMapWrapsIntoItsNextRow) {
    // Column 512 of row 3 is column 0 of row 4; row 512 is row 0. Both are out of reach of a
    // triangle, whose corners lie within 0 to 511; the index mask keeps a span inside the map.
    draw(0, 0, end(0, 512 * 256, 3 * 256), 5, end(0, 512 * 256, 3 * 256));
    draw(1, 0, end(0, 6 * 256, 512 * 256), 5, end(0, 6 * 256, 512 * 256));
    EXPECT_EQ(row_colors(0, 0, 5), std::vector<std::uint32_t>(5, position_texel(0, 4)));
    EXPECT_EQ(row_colors(1, 0, 5), std::vector<std::uint32_t>(5, position_texel(6, 0)));
}

INSTANTIATE_TEST_SUITE_P(BothLoops, MappedSpan, both_span_loops<MappedTexturing>(), SpanLoopName{});

}  // namespace
