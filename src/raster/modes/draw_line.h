// The plain line drawer of render mode 13, the logo texture and the editor panel: fixed
// green, no depth, no clipping.
#pragma once

#include <cstdint>

#include "raster/scan/row_band.h"

// The image a line is drawn into: pixel (x, y) is pixels[y * row_width + x].
struct LineTarget {
    std::uint32_t* pixels;
    std::uint32_t row_width;
};

// Draws from (x0, y0) to (x1, y1) into target. Both end points must lie inside the target;
// only pixels inside the rectangle they span are written. Only the rows of band are written.
void draw_line(LineTarget target, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               RowBand band = whole_view);
