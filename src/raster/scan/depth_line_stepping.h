// The stepping of every depth-tested line (shaded and mapped): the guard, the five line
// classes with their start ends, the pixel positions and the depth test. A shader supplies the
// attributes and the pixel word, so each kind of line states only what it adds.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/scan/fixed_point.h"
#include "raster/scan/row_band.h"
#include "scene/scene_types.h"
#include "scene/view_constants.h"

// What a kind of line hands the stepping: its line end (a ScreenPoint p and the values that
// travel with it) and a shader that
// - begin: takes the start end, the far end and the pixel count n >= 1, and steps each value
//   (start x 256 + i x ((far - start) x 256) / n at pixel i, which never reaches the far value);
// - depth: gives the 24.8 depth of the current pixel;
// - pixel: gives its colour, asked only for a pixel that passes the depth test;
// - advance: moves on to the next pixel.
template <class Shader, class End>
concept LineShader = requires(Shader& shader, const Shader& current, const End& end) {
    { end.p } -> std::convertible_to<ScreenPoint>;
    shader.begin(end, end, std::int32_t{1});
    { current.depth() } -> std::same_as<std::int32_t>;
    { current.pixel() } -> std::same_as<std::uint32_t>;
    shader.advance();
};

constexpr bool line_end_inside_view(ScreenPoint p) {
    return p.x >= 0 && p.x < view_width && p.y >= 0 && p.y < view_height;
}

namespace depth_line_detail {

// The buffer indices of a band's rows: a pixel lies in the band exactly when its index does.
struct BandCells {
    std::ptrdiff_t first;
    std::ptrdiff_t end;

    explicit BandCells(RowBand band)
        : first(std::ptrdiff_t{band.first} * view_width),
          end(std::ptrdiff_t{band.end} * view_width) {}
};

// Passes when the new depth is strictly nearer; on a pass colour and depth are written. A
// pixel outside the band is left to the band that holds it.
template <class Shader>
inline void plot(const Shader& shader, std::ptrdiff_t offset, BandCells cells,
                 std::uint32_t* color_buffer, std::int32_t* depth_buffer) {
    if (offset < cells.first || offset >= cells.end) return;
    const std::int32_t z = shader.depth();
    if (z < depth_buffer[offset]) {
        depth_buffer[offset] = z;
        color_buffer[offset] = shader.pixel();
    }
}

// Vertical, horizontal and diagonal lines: a fixed buffer stride per pixel.
template <class Shader>
inline void step_straight(Shader& shader, std::ptrdiff_t offset, std::ptrdiff_t stride,
                          std::int32_t n, BandCells cells, std::uint32_t* color_buffer,
                          std::int32_t* depth_buffer) {
    for (std::int32_t i = 0; i < n; ++i, offset += stride) {
        plot(shader, offset, cells, color_buffer, depth_buffer);
        shader.advance();
    }
}

}  // namespace depth_line_detail

// Draws nothing unless both ends lie inside the 900 x 600 view (there is no clipping), and
// nothing for a zero-length line. The start end is chosen by geometry, so either end may come
// first; the far end is never drawn. Only pixels in the rows of band are written.
template <class End, LineShader<End> Shader>
void draw_depth_tested_line(const End& a, const End& b, Shader& shader,
                            std::uint32_t* color_buffer, std::int32_t* depth_buffer,
                            RowBand band = whole_view) {
    using depth_line_detail::plot;
    using depth_line_detail::step_straight;
    if (!line_end_inside_view(a.p) || !line_end_inside_view(b.p)) {
        return;
    }
    const std::int32_t dx = std::abs(a.p.x - b.p.x);
    const std::int32_t dy = std::abs(a.p.y - b.p.y);
    const std::int32_t n = std::max(dx, dy);
    if (n == 0) {
        return;
    }
    // Vertical and steep lines start at the upper end, the other classes at the left end.
    const bool start_upper = a.p.x == b.p.x || (a.p.y != b.p.y && dx < dy);
    const bool a_starts = start_upper ? a.p.y < b.p.y : a.p.x < b.p.x;
    const End& s = a_starts ? a : b;
    const End& e = a_starts ? b : a;
    shader.begin(s, e, n);
    const depth_line_detail::BandCells cells(band);

    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(s.p.y) * view_width + s.p.x;
    if (a.p.x == b.p.x) {
        step_straight(shader, start, view_width, n, cells, color_buffer, depth_buffer);
    } else if (a.p.y == b.p.y) {
        step_straight(shader, start, 1, n, cells, color_buffer, depth_buffer);
    } else if (dx == dy) {
        const std::ptrdiff_t stride = e.p.y > s.p.y ? view_width + 1 : 1 - view_width;
        step_straight(shader, start, stride, n, cells, color_buffer, depth_buffer);
    } else if (dx < dy) {
        // Steep: one row per pixel, the 24.8 column floored; no rounding bias is added.
        const std::int32_t step_x = fixed_ratio(s.p.x, e.p.x, dy);
        std::int32_t x = to_fixed(s.p.x);
        std::ptrdiff_t row = static_cast<std::ptrdiff_t>(s.p.y) * view_width;
        for (std::int32_t i = 0; i < n; ++i, row += view_width, x += step_x) {
            plot(shader, row + fixed_floor(x), cells, color_buffer, depth_buffer);
            shader.advance();
        }
    } else {
        // Shallow: one column per pixel, the 24.8 row floored.
        const std::int32_t step_y = fixed_ratio(s.p.y, e.p.y, dx);
        std::int32_t y = to_fixed(s.p.y);
        for (std::int32_t i = 0; i < n; ++i, y += step_y) {
            plot(shader, static_cast<std::ptrdiff_t>(fixed_floor(y)) * view_width + s.p.x + i,
                 cells, color_buffer, depth_buffer);
            shader.advance();
        }
    }
}
