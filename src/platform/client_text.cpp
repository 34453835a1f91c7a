// Text in the window system's default look: black glyphs on an opaque white background, every
// character one cell of the embedded 8 x 16 font.
#include "platform/client_image.h"
#include "platform/font/font_8x16.h"

namespace {

inline constexpr std::uint32_t text_colour = 0x000000;
inline constexpr std::uint32_t text_background = 0xFFFFFF;

}  // namespace

void ClientImage::text_out(int x, int y, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool printable = c >= font_first_char && c <= font_last_char;
        const int cell_x = x + static_cast<int>(i) * font_cell_width;
        for (int row = 0; row < font_cell_height; ++row) {
            const int py = y + row;
            if (py < 0 || py >= client_height) {
                continue;
            }
            const unsigned bits = printable ? font_glyphs[c - font_first_char][row] : 0;
            for (int column = 0; column < font_cell_width; ++column) {
                const int px = cell_x + column;
                if (px < 0 || px >= client_width) {
                    continue;
                }
                const bool ink = (bits >> (font_cell_width - 1 - column)) & 1;
                pixels_[py * client_width + px] = ink ? text_colour : text_background;
            }
        }
    }
}
