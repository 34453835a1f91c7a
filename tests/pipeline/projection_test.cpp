/*
 * Checks how a point becomes a pixel and a depth: each coordinate is scaled, moved by 450, 300 or
 * 1000 and rounded to a 16-bit integer. The float depth skips the integer rounding.
 */
#include "pipeline/projection.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/case_names.h"

namespace {

struct ProjectionCase {
    const char* what;
    Vector3 p;
    float scale;
    ScreenPoint screen;
    std::int16_t depth;
};

void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.what; }

// The first case gives 0.5 * 300 + 450 = 600 and -0.5 * 300 + 300 = 150. For halves, 452.5 goes to
// 452 but 453.5 to 454. At the upper limit 32767.5 rounds to 32768 and no longer fits.
const ProjectionCase projection_cases[] = {
    {"scaled by 300", {0.5f, -0.5f, 0.0f}, 300.0f, {600, 150}, 1000},
    // Halves go to even on every coordinate.
    {"halves to even down", {2.5f, 0.5f, 0.5f}, 1.0f, {452, 300}, 1000},
    {"halves to even up", {3.5f, -0.5f, 1.5f}, 1.0f, {454, 300}, 1002},
    {"negative halves to even", {-0.5f, 1.5f, -0.5f}, 1.0f, {450, 302}, 1000},
    // The last values that fit, and the first that do not, which become -32,768.
    {"last values that fit", {32317.0f, -33068.0f, 31767.0f}, 1.0f, {32767, -32768}, 32767},
    {"first values past the range", {32317.5f, -33069.0f, 31767.5f}, 1.0f, {-32768, -32768},
     -32768},
    {"far past the range", {200.0f, -200.0f, 200.0f}, 300.0f, {-32768, -32768}, -32768},
};

class Projection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(Projection, RoundsToNearestEvenAndOverflowsToTheLowestValue) {
    const ProjectionCase& c = GetParam();
    const ScreenPoint screen = project_screen(c.p, c.scale);
    EXPECT_EQ(screen.x, c.screen.x);
    EXPECT_EQ(screen.y, c.screen.y);
    EXPECT_EQ(project_depth(c.p, c.scale), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Points, Projection, testing::ValuesIn(projection_cases),
                         CaseNameFromWhat());

// NaN shares the overflow result, which lies outside the view.
TEST(Projection, NotANumberBecomesTheLowestValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ScreenPoint screen = project_screen({nan, nan, nan}, 300.0f);
    EXPECT_EQ(screen.x, -32768);
    EXPECT_EQ(screen.y, -32768);
    EXPECT_EQ(project_depth({nan, nan, nan}, 300.0f), -32768);
}

// A z of 0.001 gives 1000.3 here, where the integer depth would be 1000.
TEST(Projection, FloatDepthIsRoundedToSingleNotToAnInteger) {
    EXPECT_EQ(project_float_depth({0.5f, -0.5f, 0.0f}, 300.0f), 1000.0f);
    EXPECT_EQ(project_float_depth({0.0f, 0.0f, 0.001f}, 300.0f), 1000.3f);
    EXPECT_EQ(project_float_depth({0.0f, 0.0f, -0.25f}, 300.0f), 925.0f);
}

}  // namespace
