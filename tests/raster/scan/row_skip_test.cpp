// Rows above the view are skipped at once: for every rule, moving an edge on k rows in one
// step gives the bits that k single rows give.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "raster/scan/attribute_rules.h"
#include "raster/scan/single_precision_rules.h"
#include "raster/scan/wrapped_slope_rule.h"

namespace {

// The reference result: each sum feeds the next `advance`, so wrap-around or rounding happens once
// per row. With k = 0 the edge comes back untouched.
template <class Rule>
typename Rule::Edge row_by_row(typename Rule::Edge edge, typename Rule::Edge slope,
                               std::int32_t k) {
    for (std::int32_t row = 0; row < k; ++row) edge = Rule::advance(edge, slope);
    return edge;
}

template <class Rule>
class RowSkip : public testing::Test {};

using IntegerRules = testing::Types<Fixed, GouraudChannel, FixedWrappedSlope, MapCoordinate>;
TYPED_TEST_SUITE(RowSkip, IntegerRules);

TYPED_TEST(RowSkip, EqualsTheRowsOneByOneWithWrapAround) {
    std::mt19937 rng(32768);
    for (int run = 0; run < 200; ++run) {
        // The casts keep all 32 random bits, so edges and slopes take both signs and their sums
        // often wrap.
        const auto edge = static_cast<std::int32_t>(rng());
        const auto slope = static_cast<std::int32_t>(rng());
        // 0 to 32,999 rows, so a skip of no rows is allowed and counts pass the 16-bit maximum of
        // 32,767.
        const auto k = static_cast<std::int32_t>(rng() % 33000);
        ASSERT_EQ(TypeParam::advance_rows(edge, slope, k), row_by_row<TypeParam>(edge, slope, k))
            << edge << " + " << k << " x " << slope;
    }
}

struct FloatRowsCase {
    const char* name;
    float edge;
    float slope;
};

void PrintTo(const FloatRowsCase& c, std::ostream* out) { *out << c.name; }

class FloatDepthRowSkip : public testing::TestWithParam<FloatRowsCase> {};

TEST_P(FloatDepthRowSkip, KeepsTheExactSequenceOfSingleAdditions) {
    const FloatRowsCase& c = GetParam();
    for (const std::int32_t k : {0, 1, 2, 7, 1000, 32767, 33000}) {
        // Bits are compared because `==` would fail on equal NaNs and take -0 for +0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(FloatDepth::advance_rows(c.edge, c.slope, k)),
                  std::bit_cast<std::uint32_t>(row_by_row<FloatDepth>(c.edge, c.slope, k)))
            << k << " rows";
    }
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Floats near 4096 lie about 0.00049 apart, so adding 0.0001 rounds back to 4096 on every row,
// while 33,000 x 0.0001 added at once would give about 4099.3. From 3.0, steps of -0.001 cross
// zero after some 3,000 rows, so just the two largest counts get there. Infinity plus its opposite
// is NaN from the first row on, and -0 + 0 turns to +0, but zero rows must keep the starting bits.
INSTANTIATE_TEST_SUITE_P(
    Depths, FloatDepthRowSkip,
    testing::Values(FloatRowsCase{"RoundingEveryRow", 1000.1f, 0.0371f},
                    FloatRowsCase{"FallingThroughZero", 3.0f, -0.001f},
                    FloatRowsCase{"SlopeTooSmallToMove", 4096.0f, 0.0001f},
                    FloatRowsCase{"NanDepth", nan, 0.5f}, FloatRowsCase{"NanSlope", 1000.0f, nan},
                    FloatRowsCase{"InfiniteDepth", inf, -3.0f},
                    FloatRowsCase{"InfiniteMeetsOpposite", inf, -inf},
                    FloatRowsCase{"NegativeZero", -0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
