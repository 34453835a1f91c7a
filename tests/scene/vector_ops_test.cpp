/*
 * Feeds the vector helpers inputs with known results and compares exactly, without a tolerance.
 * Vector results mostly go through one shared comparison, component by component. Two tests pick
 * values that single precision cannot hold, so they fail if a product or the returned dot product
 * is narrowed too early.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/vector_ops.h"

namespace {

void expect_vector_eq(const Vector3& actual, const Vector3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

}  // namespace

TEST(VectorOps, SubtractsComponentWise) {
    expect_vector_eq(vec_sub({1.0f, 0.5f, -2.0f}, {0.25f, 1.0f, -2.0f}), {0.75f, -0.5f, 0.0f});
}

TEST(VectorOps, CrossFollowsTheRightHandRule) {
    expect_vector_eq(vec_cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    // Swapping the operands must flip the sign of the result.
    expect_vector_eq(vec_cross({0, 1, 0}, {1, 0, 0}), {0, 0, -1});
    expect_vector_eq(vec_cross({0, 0, 1}, {1, 0, 0}), {0, 1, 0});
}

TEST(VectorOps, CrossFormsProductsWiderThanSingle) {
    // (1 + 2^-12)^2 - 1 = 2^-11 + 2^-24: a single-precision product would lose the 2^-24.
    const float a = 1.0f + std::ldexp(1.0f, -12);
    // Only x is non-zero here: it is a x a - 1 x 1, the difference worked out above.
    const Vector3 cross = vec_cross({0, a, 1}, {0, 1, a});
    EXPECT_EQ(cross.x, std::ldexp(1.0f, -11) + std::ldexp(1.0f, -24));
    EXPECT_EQ(cross.y, 0.0f);
    EXPECT_EQ(cross.z, 0.0f);
}

TEST(VectorOps, NormaliseMakesUnitLengthAndKeepsZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, -2}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 1, 0}, {0.70710678118654752f, 0.70710678118654752f, 0}},
    };
    for (const Case& c : cases) {
        // vec_normalise works in place, so it gets a copy of the const input.
        Vector3 v = c.input;
        vec_normalise(v);
        expect_vector_eq(v, c.expected);
    }
}

TEST(VectorOps, DotIsNotRoundedToSingle) {
    // 1 + 2^-30 rounds to 1 in single precision; the light maps test d < 1 on the wider value.
    const double dot = vec_dot({1, std::ldexp(1.0f, -30), 0}, {1, 1, 0});
    EXPECT_EQ(dot, 1.0 + std::ldexp(1.0, -30));
    EXPECT_GT(dot, 1.0);
}
