// The plain line drawer: fixed green, no depth, no clipping.
#pragma once

#include <cstdint>

#include "raster/row_band.h"

// Draws from (x0, y0) to (x1, y1) into target, whose rows are row_width pixels. Both end
// points must lie inside the target; only pixels inside the rectangle they span are written.
// Callers pass the store's line_target and line_row_width. Only the rows of band are written.
void draw_line(std::uint32_t* target, std::uint32_t row_width,
               std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               RowBand band = whole_view);
