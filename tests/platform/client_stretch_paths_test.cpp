// The row-wise stretch against the per-pixel one on random images: the view in both layouts,
// the panel, and the neighbouring shapes and clips that take the same path (or leave it).
#include "platform/client_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/case_names.h"

namespace {

// One stretch to run through both methods. The text in what gives the test its name, and the
// rectangles are x, y, width and height.
struct StretchCase {
    const char* what;
    int image_width;
    int image_height;
    Rect source;
    Rect destination;
};

// Two of the shapes are there to draw nothing: the 901-column source taken from a 900-column
// image, and the destination that starts at (900, 630), just past the last client pixel. For these
// the comparison shows that both methods leave the earlier picture alone.
const StretchCase stretch_cases[] = {
    {"normal layout view", 900, 600, {0, 0, 900, 600}, {0, 30, 900, 630}},
    {"editor layout view", 900, 600, {0, 0, 900, 600}, {0, 30, 500, 630}},
    {"editor panel", 400, 400, {0, 0, 400, 400}, {500, 230, 400, 400}},
    {"inner rectangle one to one", 900, 600, {17, 5, 300, 200}, {3, 40, 300, 200}},
    {"columns halved exactly", 900, 600, {0, 0, 900, 600}, {0, 0, 450, 600}},
    {"columns just under halved", 901, 600, {0, 0, 901, 600}, {0, 0, 451, 610}},
    {"columns halved and one more", 900, 600, {0, 0, 901, 600}, {0, 0, 450, 600}},
    {"columns enlarged rows kept", 300, 200, {10, 10, 250, 180}, {0, 0, 899, 180}},
    {"clipped on every side", 900, 600, {0, 0, 900, 600}, {-37, -12, 1000, 700}},
    {"clipped left and squeezed", 900, 600, {0, 0, 900, 600}, {-101, 30, 500, 630}},
    {"rows squeezed", 900, 600, {0, 0, 900, 600}, {0, 30, 900, 400}},
    {"both axes squeezed by three", 900, 600, {0, 0, 900, 600}, {0, 0, 300, 200}},
    {"one pixel over the strip", 1, 1, {0, 0, 1, 1}, {0, 0, 900, 30}},
    {"wholly outside", 900, 600, {0, 0, 900, 600}, {900, 630, 900, 600}},
};

class StretchPaths : public testing::TestWithParam<StretchCase> {};

TEST_P(StretchPaths, RowWiseEqualsPerPixel) {
    const StretchCase& c = GetParam();
    // The seed depends only on the case's own sizes, so a failing case gets the same pixels on
    // every run.
    std::mt19937 random(static_cast<unsigned>(c.image_width * 7 + c.destination.width));
    std::vector<std::uint32_t> image(static_cast<std::size_t>(c.image_width) * c.image_height);
    // All 32 bits are random, so the top byte is filled too and both methods have to drop it.
    for (std::uint32_t& p : image) p = static_cast<std::uint32_t>(random());
    // A picture under the copy as well, so that a stray or missing write shows.
    std::vector<std::uint32_t> earlier(ClientImage::client_pixel_count);
    for (std::uint32_t& p : earlier) p = static_cast<std::uint32_t>(random()) & 0xFFFFFF;

    ClientImage row_wise;
    ClientImage per_pixel;
    // Each image gets the earlier picture through its own method, as a one to one copy of the
    // whole client area, so this copy is compared as well wherever the second one does not draw.
    row_wise.stretch_image(earlier.data(), 900, 630, {0, 0, 900, 630}, {0, 0, 900, 630});
    per_pixel.stretch_image_per_pixel(earlier.data(), 900, 630, {0, 0, 900, 630},
                                      {0, 0, 900, 630});
    row_wise.stretch_image(image.data(), c.image_width, c.image_height, c.source, c.destination);
    per_pixel.stretch_image_per_pixel(image.data(), c.image_width, c.image_height, c.source,
                                      c.destination);

    for (int y = 0; y < client_height; ++y) {
        for (int x = 0; x < client_width; ++x) {
            // Every client pixel is compared, not just the destination, so a write outside the
            // rectangle is found too; the first difference ends the test.
            ASSERT_EQ(row_wise.pixel(x, y), per_pixel.pixel(x, y)) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StretchPaths, testing::ValuesIn(stretch_cases),
                         CaseNameFromWhat{});

TEST(StretchPaths, ImageMovedToOtherStorageKeepsDrawingThere) {
    ClientImage image;
    // Filled from the image beforehand, so pixel (2, 0) shows the background after the move
    // whether or not move_to copies the pixels itself.
    std::vector<std::uint32_t> storage(image.pixels().begin(), image.pixels().end());
    image.move_to(storage.data());
    image.fill_rect({0, 0, 2, 1}, 0x123456);
    // The fill covers pixels 0 and 1 of the first row. Reading the second one from the vector
    // itself shows that drawing now goes to the caller's memory.
    EXPECT_EQ(storage[1], 0x123456u);
    EXPECT_EQ(image.pixels().data(), storage.data());
    EXPECT_EQ(image.pixel(2, 0), 0xC8C8C8u);
}

}  // namespace
