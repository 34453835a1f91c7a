// Slopes and steps of the values that leave the shared 24.8 rules: the map coordinates of bump
// and double texture mapping (slope d x 255 x the reciprocal estimate of dy, rounded steps) and
// every value of bump and texture mapping (slope d / (dy / 255), steps rounded from singles).
#include "raster/scan/single_precision_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

TEST(MapCoordinateSlope, AnEdgeCovers255Over256OfTheDifference) {
    // nu from 100 to 200 over 10 rows: about 2,550 per row, not 2,560, so the edge holds about
    // 199.6 after 10 rows. The estimate's low bits may move the slope by one unit.
    const std::int32_t slope = MapCoordinate::slope(100, 200, 10);
    EXPECT_NEAR(slope, 2550, 1);
    EXPECT_EQ(Fixed::slope(100, 200, 10), 2560);
    const double after_ten_rows = (MapCoordinate::at_corner(100) + 10.0 * slope) / 256.0;
    EXPECT_NEAR(after_ten_rows, 199.6, 0.05);
}

TEST(MapCoordinateSlope, StaysWithinTheEstimatesErrorOfD255OverDy) {
    // The reciprocal estimate errs by at most 1.5 x 2^-12 of 1 / dy; rounding adds half a unit
    // and the single-precision product a little more.
    for (std::int32_t dy = 1; dy <= 600; ++dy) {
        for (std::int32_t d = -512; d <= 512; d += 7) {
            const double exact = d * 255.0 / dy;
            const double tolerance = std::abs(exact) * (1.5 / 4096 + 1e-6) + 0.5;
            const auto a = unsigned_coordinate(600);
            const auto b = unsigned_coordinate(static_cast<std::int16_t>(600 + d));
            ASSERT_NEAR(MapCoordinate::slope(a, b, dy), exact, tolerance)
                << "d " << d << " over " << dy << " rows";
        }
    }
}

TEST(MapCoordinateSlope, ANegativeCornerCoordinateCountsAsUnsigned) {
    // -1 is 65,535: over 255 rows the edge from it toward 1 falls by about 65,534 / 256 per
    // row, where a signed difference would rise by 2 / 256.
    const auto minus_one = unsigned_coordinate(-1);
    EXPECT_EQ(MapCoordinate::at_corner(minus_one), 65535 * 256);
    EXPECT_NEAR(MapCoordinate::slope(minus_one, 1, 255), -65534, 65534 * 1.5 / 4096 + 1);
}

// A span step of each rule: the shared truncation, the map coordinate's rounded quotient of
// the 32-bit difference, and bump and texture mapping's rounded quotient of the ends as
// singles.
struct StepCase {
    const char* name;
    std::int32_t left;
    std::int32_t right;
    std::int32_t width;
    std::int32_t truncated;
    std::int32_t map_coordinate;
    std::int32_t rounded_quotient;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class SpanStep : public testing::TestWithParam<StepCase> {};

TEST_P(SpanStep, FollowsEachRule) {
    const StepCase& c = GetParam();
    EXPECT_EQ(Fixed::step(c.left, c.right, c.width), c.truncated);
    EXPECT_EQ(MapCoordinate::step(c.left, c.right, c.width), c.map_coordinate);
    EXPECT_EQ(RoundedScreenValue::step(c.left, c.right, c.width), c.rounded_quotient);
    EXPECT_EQ(RoundedMapCoordinate::step(c.left, c.right, c.width), c.rounded_quotient);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SpanStep,
    testing::Values(
        // nu from 100.0 to 102.0 over 3 pixels: 170.67 rounds to 171; depth truncates to 170.
        StepCase{"NuOver3PixelsIs171", 25600, 26112, 3, 170, 171, 171},
        // The depth figures of bump and texture mapping: 3.5 rounds to 4 where truncation
        // gives 3, and 2.5 to the even 2.
        StepCase{"ThreeAndAHalfIs4", 25600, 25614, 4, 3, 4, 4},
        StepCase{"TwoAndAHalfIs2", 25600, 25610, 4, 2, 2, 2},
        StepCase{"OneAndAHalfIs2", 0, 3, 2, 1, 2, 2},
        StepCase{"FallingHalfRoundsToEven", 25610, 25600, 4, -2, -2, -2},
        // The map coordinate converts the 32-bit difference (2); bump and texture mapping
        // converts each end, 16,777,217 to 16,777,216 and 16,777,219 to 16,777,220.
        StepCase{"EndsBeyond2To24", 16777217, 16777219, 1, 2, 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundedScreenValue, XSlopeIsTheDifferenceOverDyOver255) {
    // 300 columns over 100 rows: 765 per row where the shared rule gives 768.
    EXPECT_EQ(RoundedScreenValue::slope(0, 300, 100), 765);
    EXPECT_EQ(Fixed::slope(0, 300, 100), 768);
    // Signed corners: from -10 to 10 and back over 255 rows.
    EXPECT_EQ(RoundedScreenValue::slope(-10, 10, 255), 20);
    EXPECT_EQ(RoundedScreenValue::slope(10, -10, 255), -20);
    // k = 2 / 255 rounds up in single precision, so 1 over 2 rows is just below 127.5.
    EXPECT_EQ(RoundedScreenValue::slope(0, 1, 2), 127);
}

TEST(RoundedMapCoordinate, SlopeTakesCornersAsUnsigned) {
    EXPECT_EQ(RoundedMapCoordinate::slope(unsigned_coordinate(-1), 0, 255), -65535);
    EXPECT_EQ(RoundedScreenValue::slope(-1, 0, 255), 1);
}

}  // namespace
