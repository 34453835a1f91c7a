#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>

#include "scene/rounding.h"

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::int32_t int32_sentinel = std::numeric_limits<std::int32_t>::min();

template <class Input, class Output>
struct RoundingCase {
    Input input;
    Output expected;
};

// Each case's input through the rounding the call picks for its type (double or float, 16 or
// 32 bits).
template <class Input, class Output, std::size_t count, class Round>
void expect_rounded(const RoundingCase<Input, Output> (&cases)[count], Round round) {
    for (const auto& c : cases) {
        EXPECT_EQ(round(c.input), c.expected) << "input " << c.input;
    }
}

}  // namespace

TEST(Rounding, SixteenBitsToNearestEvenWithMinus32768BeyondTheRange) {
    const RoundingCase<double, std::int16_t> cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999999999994, 0},
        {2.5000000000000004, 3},
        {32767.0, 32767},
        {32767.49, 32767},
        {32766.5, 32766},
        {32767.5, -32768},
        {32768.0, -32768},
        {32769.0, -32768},
        {-32768.0, -32768},
        {-32768.5, -32768},
        {-32767.5, -32768},
        {-32766.5, -32766},
        {-32768.51, -32768},
        {-32769.0, -32768},
        // Beyond 16 bits the result is the mark, not the low 16 bits (which would be 0 or 1).
        {65536.0, -32768},
        {65537.0, -32768},
        {2147483647.0, -32768},
        {4294967296.0, -32768},
        {1e300, -32768},
        {-1e300, -32768},
        {infinity, -32768},
        {-infinity, -32768},
        {not_a_number, -32768},
        {-not_a_number, -32768},
    };
    expect_rounded(cases, [](double value) { return round_to_int16(value); });
}

TEST(Rounding, ThirtyTwoBitsToNearestEvenWithMinus2To31BeyondTheRange) {
    const RoundingCase<double, std::int32_t> doubles[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {65536.4, 65536},
        {2147483647.0, 2147483647},
        {2147483646.5, 2147483646},
        {2147483647.5, int32_sentinel},
        {-2147483648.0, int32_sentinel},
        {-2147483648.5, int32_sentinel},
        {-2147483649.0, int32_sentinel},
        {infinity, int32_sentinel},
        {not_a_number, int32_sentinel},
    };
    expect_rounded(doubles, [](double value) { return round_to_int32(value); });
    const RoundingCase<float, std::int32_t> floats[] = {
        {0.5f, 0},
        {1.5f, 2},
        {-1.5f, -2},
        {8388607.5f, 8388608},
        {16777215.0f, 16777215},
        {2147483520.0f, 2147483520},
        {2147483648.0f, int32_sentinel},
        {-2147483648.0f, int32_sentinel},
        {std::numeric_limits<float>::infinity(), int32_sentinel},
        {std::numeric_limits<float>::quiet_NaN(), int32_sentinel},
    };
    expect_rounded(floats, [](float value) { return round_to_int32(value); });
}

// The library's rounding to nearest integer under the default mode, then the range test: the
// form the spot map used before it shared the 16-bit helper.
TEST(Rounding, SixteenBitsAgreeWithNearbyintAndARangeTestOnRandomValues) {
    std::mt19937 generator(17);
    std::uniform_real_distribution<double> near_the_range(-40000.0, 40000.0);
    for (int i = 0; i < 100000; ++i) {
        // Whole and half values as well as the rest, where the ties are.
        const double value =
            i % 3 == 0 ? std::floor(near_the_range(generator)) + 0.5 : near_the_range(generator);
        const double rounded = std::nearbyint(value);
        const std::int16_t expected = rounded >= -32768.0 && rounded <= 32767.0
                                          ? static_cast<std::int16_t>(rounded)
                                          : std::int16_t{-32768};
        ASSERT_EQ(round_to_int16(value), expected) << value;
    }
}
