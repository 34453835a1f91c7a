/*
 * Draws text cell by cell, taking each glyph row as a bit pattern and writing straight into the
 * caller's pixels; clipping is tested per row and column, so a cell can be partly visible.
 */
#include "platform/image_text.h"

#include "platform/font/font_8x16.h"

void draw_text(PixelImage image, int x, int y, std::string_view text, std::uint32_t ink, std::uint32_t paper) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool printable = c >= font_first_char && c <= font_last_char;
        const int cell_x = x + static_cast<int>(i) * font_cell_width;
        for (int row = 0; row < font_cell_height; ++row) {
            const int py = y + row;
            if (py < 0 || py >= image.height) continue;
            const unsigned bits = printable ? font_glyphs[c - font_first_char][row] : 0;
            for (int column = 0; column < font_cell_width; ++column) {
                const int px = cell_x + column;
                if (px < 0 || px >= image.width) continue;
                // The highest bit is the leftmost pixel: row bits 0x81 ink columns 0 and 7.
                const bool inked = (bits >> (font_cell_width - 1 - column)) & 1;
                image.pixels[static_cast<std::size_t>(py) * image.width + px] = inked ? ink : paper;
            }
        }
    }
}
