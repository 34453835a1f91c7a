/*
 * Checks depth-tested Gouraud lines: the pixels they choose, the depth and colour stepped along
 * them, and the strict depth comparison. Each test fills plain colour and depth buffers, draws
 * through draw_gouraud_line and reads the buffers back. The table and the stepping tests draw
 * their lines with the ends in both orders. A random test then sends the same lines through the
 * vector shader and its plain twin and compares the complete buffers.
 */
#include "raster/modes/gouraud_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "raster/modes/line_pixels.h"
#include "raster/scan/depth_line_stepping.h"
#include "raster/scan/fixed_point.h"
#include "scene/view_constants.h"

namespace {

// The top byte is not 0, while a line writes top byte 0, so no drawn pixel can be mistaken for
// background.
constexpr std::uint32_t background = 0xABCDEF12;

struct ViewBuffers {
    // The parentheses matter: braces would ask for a list of two elements instead of view_pixels
    // copies.
    std::vector<std::uint32_t> color = std::vector<std::uint32_t>(view_pixels, background);
    std::vector<std::int32_t> depth = std::vector<std::int32_t>(view_pixels, depth_clear_fixed);

    PixelSet drawn() const {
        return pixels_differing(color.data(), view_width, view_height, background);
    }
    // Rows are stored one after another and nothing is range-checked, so x and y must lie inside
    // the view.
    std::uint32_t pixel(int x, int y) const { return color[y * view_width + x]; }
    std::int32_t depth_at(int x, int y) const { return depth[y * view_width + x]; }
};

// The casts wrap values that do not fit 16 bits, so callers keep to the range; -32768 still fits.
// The default depth of 1000 passes against a cleared buffer.
GouraudCorner end_at(int x, int y, int z = 1000, int red = 10, int green = 20, int blue = 30) {
    return {{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
            static_cast<std::int16_t>(z), static_cast<std::uint16_t>(red),
            static_cast<std::uint16_t>(green), static_cast<std::uint16_t>(blue)};
}

struct LineCase {
    const char* name;
    int xa, ya, xb, yb;
    PixelSet expected;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class DepthTestedLinePixels : public testing::TestWithParam<LineCase> {};

// The start end is chosen by geometry, so both orders of the ends draw the same pixels.
TEST_P(DepthTestedLinePixels, DrawsTheListedPixelsInEitherEndOrder) {
    const LineCase& c = GetParam();
    ViewBuffers forward;
    draw_gouraud_line(end_at(c.xa, c.ya), end_at(c.xb, c.yb), forward.color.data(),
                      forward.depth.data());
    EXPECT_EQ(forward.drawn(), c.expected);
    // A second set of buffers is needed: over the first one the equal depths would fail, and the
    // pixels already there would hide any that this order misses.
    ViewBuffers backward;
    draw_gouraud_line(end_at(c.xb, c.yb), end_at(c.xa, c.ya), backward.color.data(),
                      backward.depth.data());
    EXPECT_EQ(backward.drawn(), c.expected);
}

// Lists run from the start end up to, but without, the far end. Steep goes 2 columns in 5 rows, so
// x is 0, 0.4, 0.8, 1.2 and 1.6, floored to 0, 0, 0, 1 and 1. An end may lie on column 899 or row
// 599, the last ones inside.
INSTANTIATE_TEST_SUITE_P(
    Classes, DepthTestedLinePixels,
    testing::Values(
        LineCase{"Horizontal", 0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        LineCase{"Steep", 0, 0, 2, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
        LineCase{"Shallow", 5, 0, 0, 2, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        LineCase{"DiagonalUp", 0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}}},
        LineCase{"DiagonalDown", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        LineCase{"Vertical", 2, 5, 2, 1, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        LineCase{"LastRow", 899, 599, 897, 599, {{897, 599}, {898, 599}}},
        LineCase{"LastColumn", 899, 0, 899, 2, {{899, 0}, {899, 1}}},
        // No clipping: a line with an end outside the view draws nothing at all.
        LineCase{"BothEndsEqual", 7, 7, 7, 7, {}},
        LineCase{"EndAtX900", 890, 5, 900, 5, {}},
        LineCase{"EndAtY600", 5, 590, 5, 600, {}},
        LineCase{"NegativeX", -1, 5, 10, 5, {}},
        LineCase{"NegativeY", 5, -1, 5, 10, {}},
        LineCase{"OverflowedProjection", -32768, 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GouraudLine, StepsTheDepthFromTheStartEndAndNeverDrawsTheFarEnd) {
    for (const bool left_first : {true, false}) {
        ViewBuffers buffers;
        const GouraudCorner left = end_at(0, 0, 1000);
        // The depth rises by 4 * 256 over 4 pixels, so each step adds 256 to 1000 * 256 = 256000.
        const GouraudCorner right = end_at(4, 0, 1004);
        draw_gouraud_line(left_first ? left : right, left_first ? right : left,
                          buffers.color.data(), buffers.depth.data());
        EXPECT_EQ(buffers.depth_at(0, 0), 256000);
        EXPECT_EQ(buffers.depth_at(1, 0), 256256);
        EXPECT_EQ(buffers.depth_at(2, 0), 256512);
        EXPECT_EQ(buffers.depth_at(3, 0), 256768);
        EXPECT_EQ(buffers.depth_at(4, 0), depth_clear_fixed);
    }
}

TEST(GouraudLine, InterpolatesChannelsLikeAGouraudSpanWithTopByteZero) {
    for (const bool left_first : {true, false}) {
        ViewBuffers buffers;
        const GouraudCorner left = end_at(0, 0, 1000, 0, 0, 255);
        const GouraudCorner right = end_at(4, 0, 1000, 255, 40, 0);
        draw_gouraud_line(left_first ? left : right, left_first ? right : left,
                          buffers.color.data(), buffers.depth.data());
        // red 0 -> 255: 0, 63, 127, 191; green 0 -> 40: 0, 10, 20, 30; blue 255 -> 0: 255,
        // 191, 127, 63 (the step truncates toward zero: -63.75 per pixel).
        EXPECT_EQ(buffers.pixel(0, 0), 0x000000FFu);
        // Packed as red, green, blue below the zero top byte: 0x3F = 63, 0x0A = 10, 0xBF = 191.
        EXPECT_EQ(buffers.pixel(1, 0), 0x003F0ABFu);
        EXPECT_EQ(buffers.pixel(2, 0), 0x007F147Fu);
        EXPECT_EQ(buffers.pixel(3, 0), 0x00BF1E3Fu);
    }
}

TEST(GouraudLine, PassesOnlyStrictlyNearerDepths) {
    ViewBuffers buffers;
    // The line reaches columns 0 to 3 with 256000, 256256, 256512 and 256768; column 0 keeps the
    // clear depth and passes.
    buffers.depth[0 * view_width + 1] = 256256;  // equal to the line's depth there: fails
    buffers.depth[0 * view_width + 2] = 256513;  // one above: passes
    buffers.depth[0 * view_width + 3] = -5;      // nearer surface: fails
    draw_gouraud_line(end_at(0, 0, 1000), end_at(4, 0, 1004), buffers.color.data(),
                      buffers.depth.data());
    // Pixel 2 is drawn with its own depth although pixel 1 failed, so a failing pixel neither ends
    // the line nor holds back the stepping. Failing pixels keep their stored depth.
    EXPECT_EQ(buffers.drawn(), (PixelSet{{0, 0}, {2, 0}}));
    EXPECT_EQ(buffers.depth_at(1, 0), 256256);
    EXPECT_EQ(buffers.depth_at(2, 0), 256512);
    EXPECT_EQ(buffers.depth_at(3, 0), -5);
}

// The vector shader and its lane-by-lane twin draw identical colour and depth for any line,
// over a depth buffer that already holds surfaces.
void expect_vector_matches_plain(std::mt19937& random, int max_x, int max_y, int lines) {
    // Starting at -3 lets some lines have an end outside the view, which both shaders must leave
    // undrawn.
    std::uniform_int_distribution<int> x_of(-3, max_x);
    std::uniform_int_distribution<int> y_of(-3, max_y);
    std::uniform_int_distribution<int> depth_of(-32768, 32767);
    std::uniform_int_distribution<int> channel_of(0, 255);
    // Vertex depths become -8,388,608 to 8,388,352 in 24.8, so the stored range goes past them on
    // both sides and the comparison can turn out either way.
    std::uniform_int_distribution<std::int32_t> stored_depth(-9'000'000, 9'000'000);
    ViewBuffers vector_drawn;
    std::generate(vector_drawn.depth.begin(), vector_drawn.depth.end(),
                  [&] { return stored_depth(random); });
    // Copied after the depths are filled in, so that both images start from the same surfaces.
    ViewBuffers plain_drawn = vector_drawn;
    for (int line = 0; line < lines; ++line) {
        auto random_end = [&] {
            return end_at(x_of(random), y_of(random), depth_of(random), channel_of(random),
                          channel_of(random), channel_of(random));
        };
        // The ends are drawn from the generator once and kept, because both calls below must get
        // the same line.
        const GouraudCorner a = random_end();
        const GouraudCorner b = random_end();
        draw_gouraud_line(a, b, vector_drawn.color.data(), vector_drawn.depth.data());
        GouraudLinePlainShader plain;
        draw_depth_tested_line(a, b, plain, plain_drawn.color.data(), plain_drawn.depth.data());
    }
    // The comparison comes after the last line and takes in the whole buffers, including pixels
    // that only one of the two wrote.
    ASSERT_EQ(vector_drawn.color, plain_drawn.color);
    ASSERT_EQ(vector_drawn.depth, plain_drawn.depth);
    for (const std::uint32_t pixel : vector_drawn.color) {
        if (pixel != background) {
            ASSERT_EQ(pixel >> 24, 0u);
        }
    }
}

TEST(GouraudLine, VectorShaderMatchesItsPlainTwinBitForBit) {
    std::mt19937 random(2024);
    // The second call goes on with the same generator. Its limits 902 and 602 also put ends beyond
    // the right and bottom borders, which 40 and 40 cannot do.
    expect_vector_matches_plain(random, 40, 40, 20000);    // short lines crossing each other
    expect_vector_matches_plain(random, 902, 602, 2000);   // whole-view lines and guard misses
}

}  // namespace
