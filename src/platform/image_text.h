// Text in the embedded 8 x 16 font on any image of 0x00RRGGBB pixels: the window's mode name,
// the sheet's cell labels, the bench chart's labels.
#pragma once

#include <cstdint>
#include <string_view>

// width x height pixels, row by row from the top.
struct PixelImage {
    std::uint32_t* pixels;
    int width;
    int height;
};

// Every character takes one 8 x 16 cell from (x, y) on, drawn opaque: ink on paper; characters
// outside printable ASCII draw an empty cell. Pixels outside the image are left out.
void draw_text(PixelImage image, int x, int y, std::string_view text, std::uint32_t ink, std::uint32_t paper);
