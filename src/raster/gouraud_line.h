// Render mode 9: depth-tested lines with interpolated colour.
#pragma once

#include <cstdint>

#include "raster/row_band.h"
#include "raster/gouraud_corner.h"

// Draws nothing unless both ends lie inside the 900 x 600 view. Either end may come first.
void draw_gouraud_line(const GouraudCorner& a, const GouraudCorner& b,
                       std::uint32_t* color_buffer,
                       std::int32_t* depth_buffer, RowBand band = whole_view);
