// What a flat span adds to the shared rules: the one colour of the face, top byte forced.
#include <gtest/gtest.h>

#include "raster/modes/flat_triangle.h"
#include "span_kind.h"

namespace {

class FlatSpan : public testing::TestWithParam<SpanLoop<SpanDraw<FlatShading>>> {
protected:
    GuardedView<std::int32_t> view{depth_clear_fixed};
};

TEST_P(FlatSpan, TopByteIsAlwaysFF) {
    // Six pixels: one group of four and two single pixels.
    const std::uint32_t colors[] = {0x00123456, 0x7F123456, 0xFF123456, 0x00000000};
    for (const std::uint32_t color : colors) {
        view = GuardedView<std::int32_t>{depth_clear_fixed};
        GetParam().draw(view, FlatShading{{color}}, 9, 0, {0}, 6, {0});
        for (int x = 0; x < 6; ++x) EXPECT_EQ(view.color(x, 9), 0xFF000000u | color) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLoops, FlatSpan, both_span_loops<FlatShading>(), SpanLoopName{});

}  // namespace
