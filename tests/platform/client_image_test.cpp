// The client area: its background, the stretch copy in both directions, clipping, fills.
#include "platform/client_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int view_w = 900;
constexpr int view_h = 600;

// A 900 x 600 view whose every pixel tells its own row and column.
std::vector<std::uint32_t> numbered_view() {
    std::vector<std::uint32_t> v(view_w * view_h);
    for (int y = 0; y < view_h; ++y) {
        for (int x = 0; x < view_w; ++x) {
            // A column below 900 fits in the low 10 bits and a row below 600 in the next 10. The
            // top byte stays zero, so nothing is lost when the image drops it.
            v[y * view_w + x] = static_cast<std::uint32_t>(y << 10 | x);
        }
    }
    return v;
}

int source_row(std::uint32_t pixel) { return static_cast<int>(pixel >> 10); }
int source_column(std::uint32_t pixel) { return static_cast<int>(pixel & 0x3FF); }

TEST(ClientImage, StartsInTheWindowBackground) {
    ClientImage image;
    ASSERT_EQ(image.pixels().size(), 900u * 630u);
    for (std::uint32_t p : image.pixels()) {
        ASSERT_EQ(p, 0xC8C8C8u);
    }
}

TEST(ClientImage, FullViewStretchesRowsBy630Over600AndClipsTheBottom) {
    ClientImage image;
    const auto view = numbered_view();
    // The rectangles are x, y, width and height: the destination starts at row 30 and is 630 rows
    // high, so it would reach row 660 and its last 30 rows are cut off.
    image.stretch_image(view.data(), view_w, view_h, {0, 0, 900, 600}, {0, 30, 900, 630});

    // Client row 30 + d shows view row floor(d * 600 / 630): row 0 twice, then every 20th
    // view row twice, and only view rows 0 to 570 fit above the client bottom.
    struct Case {
        int client_row;
        int view_row;
    };
    const Case cases[] = {{30, 0},   {31, 0},   {32, 1},   {50, 19},  {51, 20},
                          {52, 20},  {72, 40},  {73, 40},  {330, 285}, {629, 570}};
    for (const Case& c : cases) {
        for (int x : {0, 1, 449, 899}) {
            const std::uint32_t p = image.pixel(x, c.client_row);
            EXPECT_EQ(source_row(p), c.view_row) << "client row " << c.client_row;
            EXPECT_EQ(source_column(p), x) << "client row " << c.client_row;
        }
    }
    // The text strip above the view is not drawn.
    EXPECT_EQ(image.pixel(0, 29), 0xC8C8C8u);
    EXPECT_EQ(image.pixel(899, 0), 0xC8C8C8u);
}

TEST(ClientImage, EveryVisibleViewRowIsOneOfTheTop571) {
    ClientImage image;
    const auto view = numbered_view();
    image.stretch_image(view.data(), view_w, view_h, {0, 0, 900, 600}, {0, 30, 900, 630});
    // Counts how often each view row is shown. The last client row, 629, lies 599 rows into the
    // destination and shows floor(599 * 600 / 630) = 570. Enlarging skips no row, so 0 to 570 all
    // appear and 571 to 599 are lost below the edge.
    std::vector<int> shown(view_h, 0);
    for (int y = 30; y < 630; ++y) {
        ++shown[source_row(image.pixel(0, y))];
    }
    for (int r = 0; r < view_h; ++r) {
        EXPECT_EQ(shown[r] > 0, r <= 570) << "view row " << r;
    }
}

TEST(ClientImage, SqueezeTo500ColumnsAndsTheColumnsThatMeet) {
    // Source column s lands on destination column floor(s * 500 / 900); a black pixel among the
    // columns that meet survives, so each one-pixel black column shows at its destination.
    struct Case {
        int black_column;
        int destination_column;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2},
                          {5, 2}, {8, 4}, {9, 5}, {450, 250}, {899, 499}};
    for (const Case& c : cases) {
        std::vector<std::uint32_t> view(view_w * view_h, 0xFFFFFF);
        for (int y = 0; y < view_h; ++y) {
            view[y * view_w + c.black_column] = 0x000000;
        }
        ClientImage image;
        image.stretch_image(view.data(), view_w, view_h, {0, 0, 900, 600}, {0, 30, 500, 630});
        for (int x = 0; x < 500; ++x) {
            // White has all colour bits set, so ANDing with it changes nothing and only the black
            // column leaves a mark. Source columns 0 and 1 both land on destination 0, and black
            // has to survive from either of them.
            const std::uint32_t expected = x == c.destination_column ? 0x000000 : 0xFFFFFF;
            ASSERT_EQ(image.pixel(x, 100), expected)
                << "black column " << c.black_column << ", destination " << x;
        }
    }
}

TEST(ClientImage, SqueezeAndsTheColourBitsOfMergedColumns) {
    std::vector<std::uint32_t> view(view_w * view_h, 0xFFFFFF);
    for (int y = 0; y < view_h; ++y) {
        view[y * view_w + 0] = 0xFF00FF;
        view[y * view_w + 1] = 0x00FFFF;
        view[y * view_w + 8] = 0x123456;  // alone on destination column 4
    }
    ClientImage image;
    image.stretch_image(view.data(), view_w, view_h, {0, 0, 900, 600}, {0, 30, 500, 630});
    // Columns 0 and 1 merge here: 0xFF00FF & 0x00FFFF = 0x0000FF. Column 8 goes to floor(8 * 500 /
    // 900) = 4, while 7 goes to 3 and 9 to 5, so its colour comes through unchanged.
    EXPECT_EQ(image.pixel(0, 30), 0x0000FFu);
    EXPECT_EQ(image.pixel(4, 30), 0x123456u);
}

TEST(ClientImage, EditorLayoutLeavesTheUpperRightArea) {
    ClientImage image;
    const std::vector<std::uint32_t> earlier(view_w * view_h, 0x336699);
    // Drawn first, so that its colour remains wherever the later two copies do not reach: columns
    // 500 to 899 of rows 30 to 229.
    image.stretch_image(earlier.data(), view_w, view_h, {0, 0, 900, 600}, {0, 30, 900, 630});
    const std::vector<std::uint32_t> view(view_w * view_h, 0x000000);
    const std::vector<std::uint32_t> panel(400 * 400, 0xABCDEF);
    image.stretch_image(view.data(), view_w, view_h, {0, 0, 900, 600}, {0, 30, 500, 630});
    image.stretch_image(panel.data(), 400, 400, {0, 0, 400, 400}, {500, 230, 400, 400});

    struct Case {
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {499, 30, 0x000000},  {499, 629, 0x000000},  // the narrowed view
        {500, 30, 0x336699},  {899, 229, 0x336699},  // kept from the full-width frame
        {500, 230, 0xABCDEF}, {899, 629, 0xABCDEF},  // the panel, corner to corner
        {500, 29, 0xC8C8C8},                         // the text strip
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image.pixel(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

TEST(ClientImage, UnscaledCopyIsExact) {
    std::vector<std::uint32_t> panel(400 * 400);
    for (int i = 0; i < 400 * 400; ++i) {
        // The unsigned factor makes the product wrap instead of overflowing an int. As the factor
        // is odd and there are fewer than 2^24 pixels, the low 24 bits differ for every pixel, so
        // a copy shifted by even one pixel is noticed.
        panel[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    ClientImage image;
    image.stretch_image(panel.data(), 400, 400, {0, 0, 400, 400}, {500, 230, 400, 400});
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            ASSERT_EQ(image.pixel(500 + x, 230 + y), panel[y * 400 + x]) << x << ", " << y;
        }
    }
    // The pixels just left of and just above the panel have to keep the background.
    EXPECT_EQ(image.pixel(499, 230), 0xC8C8C8u);
    EXPECT_EQ(image.pixel(500, 229), 0xC8C8C8u);
}

TEST(ClientImage, TopByteIsNotShown) {
    // Panel pixels carry pick ids in the top byte.
    const std::vector<std::uint32_t> panel(400 * 400, 0xFE123456);
    ClientImage image;
    image.stretch_image(panel.data(), 400, 400, {0, 0, 400, 400}, {500, 230, 400, 400});
    EXPECT_EQ(image.pixel(600, 300), 0x123456u);
}

TEST(ClientImage, OnePixelStretchedOverTheTextStrip) {
    ClientImage image;
    const std::uint32_t black = 0;
    image.stretch_image(&black, 1, 1, {0, 0, 1, 1}, {0, 0, 900, 30});
    // Goes one row past the strip: rows 0 to 29 all repeat the single source pixel, and row 30
    // shows whether the copy ran over.
    for (int y = 0; y < 31; ++y) {
        for (int x : {0, 450, 899}) {
            EXPECT_EQ(image.pixel(x, y), y < 30 ? 0x000000u : 0xC8C8C8u) << x << ", " << y;
        }
    }
}

TEST(ClientImage, DestinationsOutsideTheClientAreaAreClipped) {
    const std::vector<std::uint32_t> tile(10 * 10, 0x010203);
    ClientImage image;
    // The first tile covers client rows and columns -5 to 4, so 0 to 4 remain of it. The second
    // starts at (895, 625) and keeps its upper left 5 x 5 pixels, up to the corner (899, 629). The
    // third has no pixel inside.
    image.stretch_image(tile.data(), 10, 10, {0, 0, 10, 10}, {-5, -5, 10, 10});
    image.stretch_image(tile.data(), 10, 10, {0, 0, 10, 10}, {895, 625, 10, 10});
    image.stretch_image(tile.data(), 10, 10, {0, 0, 10, 10}, {2000, 2000, 10, 10});
    EXPECT_EQ(image.pixel(0, 0), 0x010203u);
    EXPECT_EQ(image.pixel(4, 4), 0x010203u);
    EXPECT_EQ(image.pixel(5, 5), 0xC8C8C8u);
    EXPECT_EQ(image.pixel(899, 629), 0x010203u);
    EXPECT_EQ(image.pixel(894, 629), 0xC8C8C8u);
}

TEST(ClientImage, SourceRectangleOutsideTheImageDrawsNothing) {
    const std::vector<std::uint32_t> tile(10 * 10, 0);
    // In turn: one column too wide, a negative left edge, rows 5 to 11 of a ten-row image, and no
    // width. Such a copy is refused as a whole, not trimmed to the part that lies inside. The tile
    // is black, so a drawn pixel would differ from the background.
    const Rect sources[] = {{0, 0, 11, 10}, {-1, 0, 10, 10}, {0, 5, 10, 6}, {0, 0, 0, 10}};
    for (const Rect& s : sources) {
        ClientImage image;
        image.stretch_image(tile.data(), 10, 10, s, {0, 0, 100, 100});
        EXPECT_EQ(image.pixel(0, 0), 0xC8C8C8u) << s.x << ", " << s.y;
    }
}

TEST(ClientImage, FillRectIsClippedAndDropsTheTopByte) {
    ClientImage image;
    // Columns 890 to 909 are cut after 899 and rows 620 to 639 after 629.
    image.fill_rect({890, 620, 20, 20}, 0xFF0000FF);
    EXPECT_EQ(image.pixel(889, 629), 0xC8C8C8u);
    EXPECT_EQ(image.pixel(890, 620), 0x0000FFu);
    EXPECT_EQ(image.pixel(899, 629), 0x0000FFu);
}

}  // namespace
