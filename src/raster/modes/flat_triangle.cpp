/*
 * Draws a solid-colour triangle by giving the shared triangle walk a shading that holds the colour
 * and corners that carry only a depth.
 */
#include "raster/modes/flat_triangle.h"

void draw_flat_triangle(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2,
                        std::int16_t z0, std::int16_t z1, std::int16_t z2,
                        std::uint32_t color,
                        std::uint32_t* color_buffer, std::int32_t* depth_buffer, RowBand band) {
    draw_triangle(FlatShading{{color}}, {p0, {z0}}, {p1, {z1}}, {p2, {z2}}, color_buffer,
                  depth_buffer, band);
}
