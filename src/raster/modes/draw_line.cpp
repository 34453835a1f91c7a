// The plain line drawer: one run of fixed green per row, positions in 16.16 fixed point.
#include "raster/modes/draw_line.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::uint32_t line_color = 0x0000FF00;

// Writes lo to hi - 1 of row y (hi exclusive), or the single pixel lo when the ends meet.
void draw_line_run(LineTarget target, std::int32_t y, std::int32_t xa, std::int32_t xb) {
    const std::int32_t lo = std::min(xa, xb);
    const std::int32_t hi = std::max(xa, xb);
    std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * target.row_width;
    std::fill(row + lo, row + std::max(hi, lo + 1), line_color);
}

}  // namespace

void draw_line(LineTarget target, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               RowBand band) {
    if (y0 == y1) {
        if (band.holds(y0)) draw_line_run(target, y0, x0, x1);
        return;
    }
    const bool first_is_top = y0 < y1;
    const std::int32_t xt = first_is_top ? x0 : x1;
    const std::int32_t yt = first_is_top ? y0 : y1;
    const std::int32_t xb = first_is_top ? x1 : x0;
    const std::int32_t yb = first_is_top ? y1 : y0;

    // The step divides by the number of rows covered, not by the height, and truncates, so
    // the last row's run stops just short of the bottom end point unless the rows are single
    // pixels.
    const std::int32_t step = ((xb - xt) * 65536) / (yb - yt + 1);
    // The position is unsigned; a negative step wraps, and the truncated step keeps every
    // position at or above the left end point, so the integer parts never go negative.
    std::uint32_t x = static_cast<std::uint32_t>(xt) * 65536u + 0x7FFFu;
    // Rows above the band move the position on in one step: k wrapping additions of the step
    // are one addition of k times it.
    const std::int32_t first = std::max(yt, band.first);
    const std::int32_t last = std::min(yb, band.end - 1);
    x += static_cast<std::uint32_t>(first - yt) * static_cast<std::uint32_t>(step);
    for (std::int32_t y = first; y <= last; ++y) {
        const std::uint32_t x_next = x + static_cast<std::uint32_t>(step);
        draw_line_run(target, y, static_cast<std::int32_t>(x >> 16),
                      static_cast<std::int32_t>(x_next >> 16));
        x = x_next;
    }
}
