// What a float-depth span adds to the shared rules: single-precision depths formed lane by
// lane, pixel 4g + k taking lane k after g groups.
#include <gtest/gtest.h>

#include <vector>

#include "raster/modes/float_depth_triangle.h"
#include "span_kind.h"

namespace {

class FloatDepthSpan : public testing::TestWithParam<SpanLoop<SpanDraw<FloatDepthShading>>> {
protected:
    void draw(int y, int xa, int xb, float za, float zb) {
        GetParam().draw(view, FloatDepthShading{{0x445566}}, y, xa, {za}, xb, {zb});
    }
    GuardedView<float> view{depth_clear_float};
};

TEST_P(FloatDepthSpan, SixPixelsTakeTheLanesOfTwoGroups) {
    // z_l = 1000.0 and dz = 0.5: four pixels of the first group, then lanes 0 and 1 of the next.
    draw(3, 10, 16, 1000.0f, 1003.0f);
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{3, 10, 15}}));
    const float expected[] = {1000.0f, 1000.5f, 1001.0f, 1001.5f, 1002.0f, 1002.5f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view.depth(10 + i, 3), expected[i]) << "pixel " << i;
        EXPECT_EQ(view.color(10 + i, 3), 0xFF445566u);
    }
    EXPECT_TRUE(view.guards_intact());
}

TEST_P(FloatDepthSpan, LeftClipMovesTheDepthAlongTheUnclippedStep) {
    draw(3, -3, 3, 1000.0f, 1003.0f);
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{3, 0, 2}}));
    EXPECT_EQ(view.depth(0, 3), 1001.5f);
    EXPECT_EQ(view.depth(2, 3), 1002.5f);
}

TEST_P(FloatDepthSpan, LanesRoundTheirProductsBeforeTheSum) {
    // Lane 3 is z + 3 x dz with the product and then the sum rounded to single, and pixel 7
    // is that lane after one group: lane 3 plus 4 x dz.
    const float z = 1000.1f;
    const float dz = 0.1f;
    draw(1, 0, 1000, z, z + dz * 1000);
    const float step = static_cast<float>((static_cast<double>(z + dz * 1000) - z) / 1000);
    EXPECT_EQ(view.depth(3, 1), z + 3.0f * step);
    EXPECT_EQ(view.depth(7, 1), (z + 3.0f * step) + 4.0f * step);
}

INSTANTIATE_TEST_SUITE_P(BothLoops, FloatDepthSpan, both_span_loops<FloatDepthShading>(),
                         SpanLoopName{});

}  // namespace
