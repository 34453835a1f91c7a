/*
 * Sends single-precision corner depths through the shared triangle walk; the depth test reads each
 * cell as float bits, so a buffer holding 24.8 depths would compare wrongly.
 */
#include "raster/modes/float_depth_triangle.h"

void draw_flat_triangle_float_depth(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2,
                                    float z0, float z1, float z2,
                                    std::uint32_t color,
                                    std::uint32_t* color_buffer,
                                    std::int32_t* depth_buffer, RowBand band) {
    draw_triangle(FloatDepthShading{{color}}, {p0, {z0}}, {p1, {z1}}, {p2, {z2}}, color_buffer,
                  depth_buffer, band);
}
