// Quotients formed in vector lanes against the plain divisions they replace: integer divisions
// through double precision, single- and double-precision divisions side by side, the parts that
// are no division, and the steps and slopes of whole attribute sets.
#include "raster/scan/divided_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>
#include <type_traits>
#include <vector>

#include "raster/scan/attribute_set.h"
#include "raster/scan/single_precision_rules.h"
#include "raster/scan/span_fill.h"
#include "raster/scan/wrapped_slope_rule.h"
#include "scene/bit_cast.h"

namespace {

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Four divisions go through two double-precision divisions, a and b in the lanes of each.
std::tuple<std::int32_t, std::int32_t> in_lanes(TruncatedDivision a, TruncatedDivision b) {
    const auto [qa, qb, qa_again, qb_again] = with_quotients(std::tuple{a, b, a, b});
    EXPECT_EQ(qa, qa_again);
    EXPECT_EQ(qb, qb_again);
    return {qa, qb};
}

TEST(TruncatedQuotientsInLanes, MatchTheIntegerDivisionAtTheEdgesOfTheRange) {
    const std::vector<std::int32_t> dividends{int32_min, int32_min + 1, -65536 * 256, -1000, -7, -1, 0,
                                              1, 7, 1000, 65535 * 256, int32_max - 1, int32_max};
    const std::vector<std::int32_t> divisors{1, 2, 3, 7, 255, 256, 899, 900, 65535, 65536,
                                             int32_max / 2, int32_max - 1, int32_max};
    for (const std::int32_t n : dividends) {
        for (const std::int32_t d : divisors) {
            // The dividends next to each multiple of d, where a quotient rounded up would show.
            for (const std::int32_t m : {n, n / d * d, wrap_add(n / d * d, -1), wrap_add(n / d * d, 1)}) {
                const auto [q, q_again] = in_lanes({m, d}, {m, d});
                ASSERT_EQ(q, m / d) << m << " / " << d;
                ASSERT_EQ(q_again, m / d);
            }
        }
    }
}

TEST(TruncatedQuotientsInLanes, MatchTheIntegerDivisionEverywhereTheWalkDivides) {
    // Every width of a span in the view and every edge height in 16-bit rows, each with every
    // dividend near its multiples and a wide random sample of the others.
    std::mt19937 random(22);
    std::uniform_int_distribution<std::int32_t> any(int32_min, int32_max);
    for (std::int32_t d = 1; d <= 65536; ++d) {
        for (int i = 0; i < 40; ++i) {
            const std::int32_t n = any(random);
            const std::int32_t multiple = wrap_mul(n / d, d);
            const auto [q, q_next] = in_lanes({n, d}, {wrap_add(multiple, d - 1), d});
            ASSERT_EQ(q, n / d) << n << " / " << d;
            ASSERT_EQ(q_next, wrap_add(multiple, d - 1) / d) << wrap_add(multiple, d - 1) << " / " << d;
        }
    }
    std::uniform_int_distribution<std::int32_t> any_divisor(1, int32_max);
    for (int i = 0; i < 4'000'000; ++i) {
        const std::int32_t n = any(random);
        const std::int32_t d = any_divisor(random);
        ASSERT_EQ(std::get<0>(in_lanes({n, d}, {0, 1})), n / d) << n << " / " << d;
    }
}

TEST(FloatingQuotientsInLanes, AreTheQuotientsOfTheDivisionsOneByOne) {
    std::mt19937 random(23);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_int_distribution<std::int32_t> width(1, 65535);
    const auto any_float = [&] {
        // Finite values of every magnitude.
        float value = bits_as<float>(bits(random));
        while (!std::isfinite(value)) value = bits_as<float>(bits(random));
        return value;
    };
    for (int i = 0; i < 200'000; ++i) {
        const SingleDivision s[] = {{any_float(), any_float()},
                                    {any_float(), static_cast<float>(width(random))},
                                    {any_float(), any_float()},
                                    {static_cast<float>(bits(random)), static_cast<float>(width(random))},
                                    {any_float(), any_float()}};
        // Three double lanes: two of them share a division.
        const DoubleDivision d{static_cast<double>(any_float()) * any_float(),
                               static_cast<double>(width(random))};
        const TruncatedDivision t{static_cast<std::int32_t>(bits(random)), width(random)};
        const auto [q0, q1, q2, q3, q4, qd, qt, qt_again] =
            with_quotients(std::tuple{s[0], s[1], s[2], s[3], s[4], d, t, t});
        ASSERT_EQ(qt, quotient(t));
        ASSERT_EQ(qt_again, quotient(t));
        ASSERT_EQ(q0, quotient(s[0]));
        ASSERT_EQ(q1, quotient(s[1]));
        ASSERT_EQ(q2, quotient(s[2]));
        ASSERT_EQ(q3, quotient(s[3]));
        ASSERT_EQ(q4, quotient(s[4]));
        ASSERT_EQ(bits_as<std::uint32_t>(qd), bits_as<std::uint32_t>(quotient(d)));
    }
}

TEST(QuotientsInLanes, KeepThePartsThatAreNoDivisionAndTheOrderOfAll) {
    // Divisions of all three kinds between formed values, with a lone lane of each kind.
    const auto [a, b, c, d, e, f, g] = with_quotients(
        std::tuple{TruncatedDivision{-700, 3}, std::uint64_t{0x1234'5678'9ABCull}, SingleDivision{7.0f, 2.0f},
                   DoubleDivision{1.0, 3.0}, TruncatedDivision{9, 2}, 42, TruncatedDivision{-9, 2}});
    EXPECT_EQ(a, -233);
    EXPECT_EQ(b, 0x1234'5678'9ABCull);
    EXPECT_EQ(c, 4);  // 3.5 rounds to even
    EXPECT_EQ(d, 1.0f / 3.0f);
    EXPECT_EQ(e, 4);
    EXPECT_EQ(f, 42);
    EXPECT_EQ(g, -4);
}

TEST(QuotientParts, ARuleWithItsOwnSlopeIsNotDividedFor) {
    // MapCoordinate multiplies by a reciprocal estimate where the Fixed it builds on divides.
    EXPECT_EQ(slope_part<MapCoordinate>(std::uint16_t{100}, std::uint16_t{200}, 10), MapCoordinate::slope(100, 200, 10));
    const TruncatedDivision fixed = slope_part<Fixed>(100, 200, 10);
    EXPECT_EQ(fixed.dividend, 25600);
    EXPECT_EQ(fixed.divisor, 10);
    const TruncatedDivision wrapped = slope_part<FixedWrappedSlope>(0, 40000, 10);
    EXPECT_EQ(wrapped.dividend, (40000 - 65536) * 256);
}

// The steps of a whole set with the divisions in lanes are its steps value by value, over
// random ends and widths, for the sets of the triangle modes.
template <class Set>
class DividedSteps : public testing::Test {};
using GouraudSet = AttributeSet<Fixed, GouraudChannel, GouraudChannel, GouraudChannel>;
using MapSet = AttributeSet<Fixed, MapCoordinate, MapCoordinate, MapCoordinate, MapCoordinate>;
using RoundedSet = AttributeSet<RoundedScreenValue, RoundedMapCoordinate, RoundedMapCoordinate,
                                RoundedMapCoordinate, RoundedMapCoordinate, RoundedMapCoordinate,
                                RoundedMapCoordinate>;
using WrappedSet = AttributeSet<FixedWrappedSlope, FixedWrappedSlope, FixedWrappedSlope>;
using FloatSet = AttributeSet<FloatDepth, Fixed>;
using Sets = testing::Types<GouraudSet, MapSet, RoundedSet, WrappedSet, FloatSet>;
TYPED_TEST_SUITE(DividedSteps, Sets);

template <class T>
T random_value(std::mt19937& random) {
    if constexpr (std::is_same_v<T, float>) {
        return std::uniform_real_distribution<float>(-70000.0f, 70000.0f)(random);
    } else {
        return static_cast<T>(random());
    }
}

TYPED_TEST(DividedSteps, AreTheStepsValueByValue) {
    using Set = TypeParam;
    std::mt19937 random(24);
    std::uniform_int_distribution<std::int32_t> width(2, 65535);
    const auto random_tuple = [&]<class... T>(std::tuple<T...>*) {
        return std::tuple<T...>{random_value<T>(random)...};
    };
    for (int i = 0; i < 20'000; ++i) {
        const auto left = random_tuple(static_cast<typename Set::End*>(nullptr));
        const auto right = random_tuple(static_cast<typename Set::End*>(nullptr));
        const std::int32_t w = i % 2 == 0 ? width(random) : 2 + i % 30;
        const typename Set::Steps packed = divided_steps<Set>(left, right, w);
        const typename Set::Steps plain = Set::steps(left, right, w);
        ASSERT_EQ(std::memcmp(&packed, &plain, sizeof packed), 0) << "width " << w;
        const auto a = random_tuple(static_cast<typename Set::Corner*>(nullptr));
        const auto b = random_tuple(static_cast<typename Set::Corner*>(nullptr));
        const auto parts = for_every_value<typename Set::Rules>(
            [](auto rule, const auto& from, const auto& to, std::int32_t rows) {
                return slope_part<decltype(rule)>(from, to, rows);
            })(a, b, w);
        const typename Set::Edge slopes = with_quotients(parts);
        const typename Set::Edge plain_slopes = Set::slope(a, b, w);
        ASSERT_EQ(std::memcmp(&slopes, &plain_slopes, sizeof slopes), 0) << "height " << w;
    }
}

}  // namespace
