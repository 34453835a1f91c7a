// Text: opaque black on white, one 8 x 16 cell per character, the glyphs of the embedded font.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "pipeline/render_modes.h"
#include "platform/client_image.h"

namespace {

// The ink of one 8 x 16 cell at (x, y), a row per byte with the leftmost pixel highest.
std::array<std::uint8_t, 16> cell_rows(const ClientImage& image, int x, int y) {
    // Only exact black counts as ink, so a white cell and an untouched grey one both give sixteen
    // zero bytes; a test that must tell them apart also reads a pixel.
    std::array<std::uint8_t, 16> rows{};
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (image.pixel(x + c, y + r) == 0x000000) {
                // Column 0 sets 0x80 and column 7 sets 0x01: ink in columns 1 to 5 gives 0x7C.
                rows[r] |= static_cast<std::uint8_t>(0x80 >> c);
            }
        }
    }
    return rows;
}

TEST(TextOut, DrawsTheFontsGlyphRows) {
    struct Case {
        char c;
        std::array<std::uint8_t, 16> rows;
    };
    const Case cases[] = {
        {'A', {0x00, 0x10, 0x28, 0x28, 0x28, 0x44, 0x44, 0x44, 0x44, 0x7C, 0x82, 0x82, 0x82, 0xC6,
               0x00, 0x00}},
        {'g', {0x00, 0x00, 0x00, 0x00, 0x00, 0x3B, 0x44, 0x44, 0x44, 0x38, 0x40, 0x78, 0x84, 0x82,
               0x82, 0x7C}},
        {' ', {}},
    };
    for (const Case& c : cases) {
        ClientImage image;
        image.text_out(10, 10, std::string_view(&c.c, 1));
        EXPECT_EQ(cell_rows(image, 10, 10), c.rows) << c.c;
    }
}

TEST(TextOut, ModeNameCoversExactly36CellsOpaque) {
    ClientImage image;
    image.fill_rect({0, 0, 900, 30}, 0x000000);
    // Red is neither ink nor paper, so a pixel that text_out leaves unpainted inside the 288 x 16
    // box fails below, and white spilling onto the black around it fails too.
    image.fill_rect({10, 10, 288, 16}, 0xFF0000);
    image.text_out(10, 10, render_mode_name(RenderMode::nodes));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 900; ++x) {
            const std::uint32_t p = image.pixel(x, y);
            if (x >= 10 && x < 10 + 36 * 8 && y >= 10 && y < 26) {
                ASSERT_TRUE(p == 0x000000 || p == 0xFFFFFF) << x << ", " << y;
            } else {
                ASSERT_EQ(p, 0x000000u) << x << ", " << y;
            }
        }
    }
    // "Nodes of object" is followed by 21 spaces: all-white cells.
    for (int cell = 15; cell < 36; ++cell) {
        EXPECT_EQ(cell_rows(image, 10 + cell * 8, 10), (std::array<std::uint8_t, 16>{}));
        // Zero rows prove only that no ink is there; the white corner shows that the cell was
        // painted over the red.
        EXPECT_EQ(image.pixel(10 + cell * 8, 10), 0xFFFFFFu);
    }
}

TEST(TextOut, EveryCharacterOfTheModeNamesHasAGlyph) {
    for (int mode = 0; mode < render_mode_count; ++mode) {
        for (const char c : render_mode_name(static_cast<RenderMode>(mode))) {
            // The glyph of a space is empty, so it would fail the check for ink.
            if (c == ' ') {
                continue;
            }
            ClientImage image;
            image.text_out(0, 0, std::string_view(&c, 1));
            EXPECT_NE(cell_rows(image, 0, 0), (std::array<std::uint8_t, 16>{})) << c;
        }
    }
}

TEST(TextOut, CharactersOutsidePrintableAsciiAreBlankCells) {
    ClientImage image;
    image.text_out(0, 0, "\x01\xE9");
    EXPECT_EQ(cell_rows(image, 0, 0), (std::array<std::uint8_t, 16>{}));
    EXPECT_EQ(cell_rows(image, 8, 0), (std::array<std::uint8_t, 16>{}));
    // The last pixel of the second cell is white and the next column keeps the image's starting
    // grey, so two bytes took exactly two cells.
    EXPECT_EQ(image.pixel(15, 15), 0xFFFFFFu);
    EXPECT_EQ(image.pixel(16, 0), 0xC8C8C8u);
}

TEST(TextOut, IsClippedAtTheClientEdges) {
    ClientImage image;
    // At x = 896 four columns of the first cell fit before the edge at 900, and at y = 620 ten
    // rows before 630; the second 'A' starts at 904, wholly outside.
    image.text_out(896, 620, "AA");
    image.text_out(-4, -9, "A");
    // Both corners show row 9 of 'A' (0x7C), columns 3 and 4: ink.
    EXPECT_EQ(image.pixel(899, 629), 0x000000u);
    EXPECT_EQ(image.pixel(0, 0), 0x000000u);
    EXPECT_EQ(image.pixel(4, 0), 0xC8C8C8u);  // right of the only cell: untouched
}

}  // namespace
