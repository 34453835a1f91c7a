#include "scene/double_double_maths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "scene/scene_store.h"
#include "scene/soft_extended.h"

namespace {

// Every angle the program takes cos and sin of: the spin a of each of the 256 frames and the
// tilt 2a, and the 16 steps of the tube's rings.
std::vector<double> program_angles() {
    std::vector<double> angles;
    for (int frame = 0; frame < 256; ++frame) {
        const double a = static_cast<double>(frame) * static_cast<double>(rotation_step);
        angles.push_back(a);
        angles.push_back(2.0 * a);
    }
    const float ring_step = static_cast<float>(std::numbers::pi / 8.0);
    for (int k = 1; k <= 16; ++k) angles.push_back(static_cast<double>(ring_step) * k);
    return angles;
}

float single(DoubleDouble value) {
    return static_cast<float>(SoftExtended{value.hi} + SoftExtended{value.lo});
}

std::uint64_t add_to_digest(std::uint64_t h, std::uint64_t word) {
    return (h ^ word) * 1099511628211u;
}

// The C library's cos and sin in long double (the x87 format on x86, binary128 on 64-bit ARM),
// rounded to single as the default build rounds them.
TEST(DoubleDoubleMaths, CosAndSinOfEveryProgramAngleRoundToTheLibrarysSingles) {
    for (const double angle : program_angles()) {
        const CosSin ours = cos_sin_of(angle);
        EXPECT_EQ(single(ours.cos), static_cast<float>(std::cos(static_cast<long double>(angle))))
            << "cos " << angle;
        EXPECT_EQ(single(ours.sin), static_cast<float>(std::sin(static_cast<long double>(angle))))
            << "sin " << angle;
    }
}

TEST(DoubleDoubleMaths, CosAndSinAgreeWithTheLibrarysDoubleWithinHalfAnUlpAndALittle) {
    std::mt19937_64 bits(7);
    for (int i = 0; i < 2000; ++i) {
        const double angle = std::ldexp(static_cast<double>(bits() >> 11), -53) * 100.0 - 50.0;
        const CosSin ours = cos_sin_of(angle);
        EXPECT_NEAR(ours.cos.hi, std::cos(angle), std::ldexp(1.0, -52)) << angle;
        EXPECT_NEAR(ours.sin.hi, std::sin(angle), std::ldexp(1.0, -52)) << angle;
    }
}

// Formed on x86, where the test above holds the values against the x87 library's; every other
// processor must form the same extended values.
TEST(DoubleDoubleMaths, CosAndSinGiveTheSameBitsOnEveryProcessor) {
    std::uint64_t h = 14695981039346656037u;
    for (const double angle : program_angles()) {
        const CosSin ours = cos_sin_of(angle);
        for (const DoubleDouble v : {ours.cos, ours.sin}) {
            const SoftExtended wide = SoftExtended{v.hi} + SoftExtended{v.lo};
            const double high = static_cast<double>(wide);
            h = add_to_digest(h, std::bit_cast<std::uint64_t>(high));
            h = add_to_digest(h, std::bit_cast<std::uint64_t>(static_cast<double>(wide - SoftExtended{high})));
        }
    }
    EXPECT_EQ(h, 10674343758754745128u);
}

TEST(DoubleDoubleMaths, ArcTangentHasTheLibrarysZerosInfinitiesAndQuadrants) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double pi = std::numbers::pi;
    struct Case {
        double y, x, expected;
    };
    const Case cases[] = {
        {0.0, 1.0, 0.0},       {-0.0, 1.0, -0.0},     {0.0, -1.0, pi},       {-0.0, -1.0, -pi},
        {0.0, 0.0, 0.0},       {0.0, -0.0, pi},       {-0.0, -0.0, -pi},     {1.0, 0.0, pi / 2},
        {-1.0, -0.0, -pi / 2}, {inf, inf, pi / 4},    {inf, -inf, 3 * pi / 4}, {-inf, 2.0, -pi / 2},
        {5.0, inf, 0.0},       {-5.0, -inf, -pi},     {1.0, 1.0, pi / 4},    {1.0, -1.0, 3 * pi / 4},
    };
    for (const Case& c : cases) {
        const double ours = arc_tangent_of(c.y, c.x).hi;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(c.expected))
            << "atan2(" << c.y << ", " << c.x << ") = " << ours;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(std::atan2(c.y, c.x)));
    }
    EXPECT_TRUE(std::isnan(arc_tangent_of(std::nan(""), 1.0).hi));
    EXPECT_TRUE(std::isnan(arc_tangent_of(1.0, std::nan("")).hi));
}

// The spherical texture projection's inputs: coordinates of a unit mesh, and the distance.
TEST(DoubleDoubleMaths, ArcTangentIsTheLibrarysWithinAnUlpAndTheSameOnEveryProcessor) {
    std::mt19937_64 bits(11);
    std::uint64_t h = 14695981039346656037u;
    int equal = 0;
    constexpr int count = 4000;
    for (int i = 0; i < count; ++i) {
        const auto coordinate = [&bits] {
            return static_cast<double>(static_cast<float>(std::ldexp(static_cast<double>(bits() >> 11), -52) - 1.0));
        };
        const double y = coordinate();
        const double x = coordinate();
        const double ours = arc_tangent_of(y, x).hi;
        const double library = std::atan2(y, x);
        EXPECT_LE(std::fabs(ours - library), std::fabs(std::nextafter(library, 0.0) - library))
            << "atan2(" << y << ", " << x << ")";
        equal += ours == library ? 1 : 0;
        h = add_to_digest(h, std::bit_cast<std::uint64_t>(ours));
    }
    EXPECT_GE(equal, count * 99 / 100) << equal;
    EXPECT_EQ(h, 10396584058779939611u);
}

}  // namespace
