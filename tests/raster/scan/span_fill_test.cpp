// The row and column rules shared by every triangle span, seen through the pixel run they
// hand the span loop: the guards, the order of the ends, the left clip and the right clamp.
#include "raster/scan/span_fill.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "raster/scan/attribute_set.h"
#include "raster/scan/fixed_point.h"
#include "triangle_test_view.h"

namespace {

using DepthOnly = AttributeSet<Fixed>;

// The run a span hands its pixel loop: columns first to first + count - 1 of the row, the
// 24.8 depth at the first one and the step.
struct PixelRun {
    int y;
    int first;
    int count;
    std::int32_t depth;
    std::int32_t step;
    bool operator==(const PixelRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PixelRun& run) {
    return out << "row " << run.y << " from " << run.first << ", " << run.count
               << " pixels, depth " << run.depth << " step " << run.step;
}

std::optional<PixelRun> run_of(int y, int xa, std::int32_t za, int xb, std::int32_t zb) {
    std::optional<PixelRun> run;
    fill_span<DepthOnly>(static_cast<std::int16_t>(y), static_cast<std::int16_t>(xa), {za},
                         static_cast<std::int16_t>(xb), {zb},
                         [&](std::ptrdiff_t first, std::int32_t count, const DepthOnly::End& left,
                             const DepthOnly::Steps& steps) {
                             run = PixelRun{static_cast<int>(first / view_width),
                                            static_cast<int>(first % view_width), count,
                                            std::get<0>(left), std::get<0>(steps)};
                         });
    return run;
}

struct GuardCase {
    const char* name;
    int y;
    int xa;
    int xb;
    std::optional<PixelRun> run;  // with depth 1000 x 256 and step 0
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

constexpr std::int32_t z = 1000 * 256;

const GuardCase guard_cases[] = {
    {"CutAt899", 3, 890, 950, PixelRun{3, 890, 10, z, 0}},
    {"EndsInEitherOrder", 3, 950, 890, PixelRun{3, 890, 10, z, 0}},
    {"LeftEndAt900", 3, 900, 950, std::nullopt},
    {"RightEndAt0", 3, -20, 0, std::nullopt},
    {"RightEndAt1", 3, -20, 1, PixelRun{3, 0, 1, z, 0}},
    {"EqualEnds", 3, 12, 12, std::nullopt},
    {"OnePixel", 3, 12, 13, PixelRun{3, 12, 1, z, 0}},
    {"RowMinus1", -1, 0, 10, std::nullopt},
    {"Row600", 600, 0, 10, std::nullopt},
    {"Row0", 0, 0, 10, PixelRun{0, 0, 10, z, 0}},
    {"Row599", 599, 0, 10, PixelRun{599, 0, 10, z, 0}},
    // Ends 65,535 apart: a 16-bit width would wrap past the guards.
    {"WidestSpan", 5, -32768, 32767, PixelRun{5, 0, 900, z, 0}},
    {"WidestSpanReversed", 5, 32767, -32768, PixelRun{5, 0, 900, z, 0}},
};

class SpanGuards : public testing::TestWithParam<GuardCase> {};

TEST_P(SpanGuards, HandTheLoopOnlyPixelsInsideTheView) {
    const GuardCase& c = GetParam();
    EXPECT_EQ(run_of(c.y, c.xa, z, c.xb, z), c.run);
}

INSTANTIATE_TEST_SUITE_P(Spans, SpanGuards, testing::ValuesIn(guard_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpanFill, LeftClipKeepsTheStepOfTheUnclippedEnds) {
    // From x = -10 to 20 with z_l = 256000 and dz = 256: pixel 0 has depth 258560.
    EXPECT_EQ(run_of(7, -10, 256000, 20, 256000 + 30 * 256), (PixelRun{7, 0, 20, 258560, 256}));
    // The same ends handed over the other way round.
    EXPECT_EQ(run_of(7, 20, 256000 + 30 * 256, -10, 256000), (PixelRun{7, 0, 20, 258560, 256}));
}

TEST(SpanFill, StepsTruncateTowardZero) {
    // 10 / 4 and -10 / 4 in 24.8 units: 2 and -2.
    EXPECT_EQ(run_of(1, 0, 0, 4, 10)->step, 2);
    EXPECT_EQ(run_of(1, 0, 10, 4, 0)->step, -2);
}

}  // namespace
