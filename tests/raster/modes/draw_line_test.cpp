#include "raster/modes/draw_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "raster/modes/line_pixels.h"

namespace {

constexpr std::uint32_t background = 0x12345678;
constexpr std::uint32_t green = 0x0000FF00;

struct PlainLineCase {
    const char* name;
    int x0, y0, x1, y1;
    PixelSet expected;
};

void PrintTo(const PlainLineCase& c, std::ostream* out) { *out << c.name; }

// Columns x_first to x_last of rows y_first to y_last.
PixelSet block(int x_first, int x_last, int y_first, int y_last) {
    PixelSet pixels;
    for (int y = y_first; y <= y_last; ++y) {
        for (int x = x_first; x <= x_last; ++x) {
            pixels.insert({x, y});
        }
    }
    return pixels;
}

PixelSet joined(std::initializer_list<PixelSet> parts) {
    PixelSet all;
    for (const PixelSet& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

class PlainLinePixels : public testing::TestWithParam<PlainLineCase> {};

TEST_P(PlainLinePixels, WritesExactlyTheListedPixelsInGreen) {
    const PlainLineCase& c = GetParam();
    constexpr int width = 16;
    std::vector<std::uint32_t> image(width * 16, background);
    draw_line({image.data(), width}, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(pixels_differing(image.data(), width, 16, background), c.expected);
    for (const auto& [x, y] : c.expected) {
        EXPECT_EQ(image[y * width + x], green) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlainLinePixels,
    testing::Values(
        // The last row stops one short of the bottom end point: (10, 1) is not written.
        PlainLineCase{"ShallowDown", 0, 0, 10, 1, joined({block(0, 4, 0, 0), block(5, 9, 1, 1)})},
        // The top end point (10, 0) is not written either.
        PlainLineCase{"ShallowFromTheRight", 10, 0, 0, 1,
                      joined({block(5, 9, 0, 0), block(0, 4, 1, 1)})},
        // Steep enough for single-pixel rows: both end points are written.
        PlainLineCase{"Steep", 0, 0, 2, 10,
                      joined({block(0, 0, 0, 2), block(1, 1, 3, 8), block(2, 2, 9, 10)})},
        // The start lies just under half a pixel right of the column's left edge: with half
        // a pixel or more the second row would start at column 1.
        PlainLineCase{"OneByOneStaysInColumn0", 0, 0, 1, 1, PixelSet{{0, 0}, {0, 1}}},
        PlainLineCase{"Vertical", 3, 3, 3, 6, block(3, 3, 3, 6)},
        // A horizontal line omits its right-most end point.
        PlainLineCase{"Horizontal", 5, 2, 1, 2, block(1, 4, 2, 2)},
        PlainLineCase{"ZeroLength", 4, 4, 4, 4, PixelSet{{4, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainLine, StaysInsideTheRectangleOfItsEndsAndCoversEveryRow) {
    constexpr int width = 64;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, width - 1);
    for (int line = 0; line < 2000; ++line) {
        const int x0 = coordinate(random), y0 = coordinate(random);
        const int x1 = coordinate(random), y1 = coordinate(random);
        std::vector<std::uint32_t> image(width * width, background);
        draw_line({image.data(), width}, x0, y0, x1, y1);
        const PixelSet pixels = pixels_differing(image.data(), width, width, background);
        std::set<int> rows;
        for (const auto& [x, y] : pixels) {
            ASSERT_GE(x, std::min(x0, x1));
            ASSERT_LE(x, std::max(x0, x1));
            ASSERT_GE(y, std::min(y0, y1));
            ASSERT_LE(y, std::max(y0, y1));
            rows.insert(y);
        }
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(std::abs(y1 - y0) + 1));
    }
}

TEST(PlainLine, AddressesRowsWithTheGivenRowWidth) {
    constexpr int width = 512;
    std::vector<std::uint32_t> image(width * 4, background);
    draw_line({image.data(), width}, 511, 0, 511, 3);
    EXPECT_EQ(pixels_differing(image.data(), width, 4, background), block(511, 511, 0, 3));
}

}  // namespace
