// The plain line drawer: fixed green, no depth, no clipping.
#pragma once

#include <cstdint>

// Draws from (x0, y0) to (x1, y1) into target, whose rows are row_width pixels. Both end
// points must lie inside the target; only pixels inside the rectangle they span are written.
// Callers pass the store's line_target and line_row_width.
void draw_line(std::uint32_t* target, std::uint32_t row_width,
               std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
