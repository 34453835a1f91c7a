#include "scene/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// A value as two doubles, the rounded value and what remains of it: every bit of a 64-bit
// significand.
struct Parts {
    double high;
    double rest;
    bool operator==(const Parts&) const = default;
};

Parts parts(SoftExtended v) {
    const double high = static_cast<double>(v);
    return {high, static_cast<double>(v - SoftExtended{high})};
}

Parts parts(long double v) {
    const double high = static_cast<double>(v);
    return {high, static_cast<double>(v - high)};
}

constexpr bool x87_long_double = LDBL_MANT_DIG == 64;

// The operands of the rotation and the solids: singles, as products and differences of
// singles, and doubles, over every exponent the program meets and a little beyond.
std::vector<double> operands() {
    std::mt19937_64 bits(20240611);
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, 3.0, 1e-30, -7e20};
    for (int i = 0; i < 400; ++i) {
        const std::uint64_t word = bits();
        const int exponent = static_cast<int>(word % 61) - 30;
        const double fraction = std::ldexp(static_cast<double>(word >> 11), -53);
        const double value = std::ldexp(1.0 + fraction, exponent) * ((word & 1) != 0 ? -1.0 : 1.0);
        values.push_back((word & 2) != 0 ? static_cast<float>(value) : value);
    }
    return values;
}

// Each of the five operations on pairs of operands, and a chain of them as the axis rotation
// forms its entries, as the parts of every result in turn.
template <typename Wide>
std::vector<Parts> results(const std::vector<double>& values) {
    std::vector<Parts> out;
    for (std::size_t i = 0; i + 2 < values.size(); ++i) {
        const Wide a = values[i], b = values[i + 1], c = values[i + 2];
        out.push_back(parts(a + b));
        out.push_back(parts(a - b));
        out.push_back(parts(a * b));
        out.push_back(parts(a / b));
        using std::sqrt;
        out.push_back(parts(sqrt(a * a + b * b)));
        out.push_back(parts(a * b * (Wide{1.0} - c) + c * a));
        out.push_back(parts((a + b) / Wide{2.0} - a));
    }
    return out;
}

// NaNs count as one: the sign of a NaN formed from numbers differs between processors.
std::uint64_t digest(const std::vector<Parts>& values) {
    std::uint64_t h = 14695981039346656037u;
    for (const Parts& p : values) {
        for (const double d : {p.high, p.rest}) {
            const double canonical = std::isnan(d) ? std::numeric_limits<double>::quiet_NaN() : d;
            h = (h ^ std::bit_cast<std::uint64_t>(canonical)) * 1099511628211u;
        }
    }
    return h;
}

TEST(SoftExtended, EveryOperationRoundsAsTheX87UnitDoes) {
    if (!x87_long_double) GTEST_SKIP() << "long double is not the x87 format here";
    const std::vector<double> values = operands();
    const std::vector<Parts> soft = results<SoftExtended>(values);
    const std::vector<Parts> x87 = results<long double>(values);
    ASSERT_EQ(soft.size(), x87.size());
    int differing = 0;
    for (std::size_t i = 0; i < soft.size(); ++i) {
        if (!(soft[i] == x87[i]) && !(std::isnan(soft[i].high) && std::isnan(x87[i].high))) {
            ADD_FAILURE() << "result " << i << ": " << soft[i].high << " + " << soft[i].rest
                          << " against " << x87[i].high << " + " << x87[i].rest;
            if (++differing == 5) return;
        }
    }
}

// The bits formed on an x86 processor, where the test above holds them against the x87
// unit's; every other processor must form the same.
TEST(SoftExtended, GivesTheSameBitsOnEveryProcessor) {
    EXPECT_EQ(digest(results<SoftExtended>(operands())), 4893339643876786952u);
}

TEST(SoftExtended, RoundsToNearestWithTiesToEven) {
    const SoftExtended one{1.0};
    const SoftExtended last_bit{std::ldexp(1.0, -63)};
    const SoftExtended half_of_it{std::ldexp(1.0, -64)};
    EXPECT_EQ(parts(one + last_bit), (Parts{1.0, std::ldexp(1.0, -63)}));
    EXPECT_EQ(parts(one + half_of_it), (Parts{1.0, 0.0}));  // a tie, to the even 1
    EXPECT_EQ(parts(one + last_bit + half_of_it), (Parts{1.0, std::ldexp(1.0, -62)}));
    // Rounded once to single: 1 + 2^-24 is a tie, kept at 1; a bit beyond it rounds up.
    EXPECT_EQ(static_cast<float>(SoftExtended{1.0 + std::ldexp(1.0, -24)}), 1.0f);
    EXPECT_EQ(static_cast<float>(SoftExtended{1.0 + std::ldexp(1.0, -24)} + last_bit),
              1.0f + std::ldexp(1.0f, -23));
    // sqrt 2 = 0xB504F333F9DE6484.597D... x 2^-63
    const SoftExtended root = sqrt(SoftExtended{2.0});
    EXPECT_EQ(parts(root), (Parts{std::sqrt(2.0), std::ldexp(static_cast<double>(0x484), -63) -
                                                      std::ldexp(static_cast<double>(0x800), -63)}));
}

TEST(SoftExtended, KeepsTheSignsOfZerosAndTheSpecialValues) {
    const SoftExtended zero{0.0}, minus_zero{-0.0}, one{1.0};
    EXPECT_TRUE(std::signbit(static_cast<float>(one - one)) == false);
    EXPECT_TRUE(std::signbit(static_cast<float>(minus_zero + minus_zero)));
    EXPECT_FALSE(std::signbit(static_cast<float>(minus_zero + zero)));
    EXPECT_TRUE(std::signbit(static_cast<float>(minus_zero * one)));
    EXPECT_TRUE(std::signbit(static_cast<float>(sqrt(minus_zero))));
    EXPECT_EQ(static_cast<float>(one / zero), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(static_cast<float>(zero / zero)));
    EXPECT_TRUE(std::isnan(static_cast<float>(sqrt(-one))));
    const SoftExtended infinity{std::numeric_limits<double>::infinity()};
    EXPECT_EQ(static_cast<double>(infinity + one), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(static_cast<double>(infinity - infinity)));
}

TEST(SoftExtended, NarrowsToSubnormalSinglesAndOverflowsToInfinity) {
    const float smallest = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(static_cast<float>(SoftExtended{smallest} * SoftExtended{1.5}), 2 * smallest);
    EXPECT_EQ(static_cast<float>(SoftExtended{smallest} * SoftExtended{0.5}), 0.0f);  // a tie
    EXPECT_EQ(static_cast<float>(SoftExtended{smallest} * SoftExtended{0.75}), smallest);
    EXPECT_EQ(static_cast<float>(SoftExtended{3.5e38}), std::numeric_limits<float>::infinity());
    EXPECT_EQ(static_cast<float>(SoftExtended{std::numeric_limits<float>::max()}),
              std::numeric_limits<float>::max());
}

}  // namespace
