/*
 * Draws colour-interpolated triangles by turning each corner into the value list the shared
 * triangle walk steps.
 */
#include "raster/modes/gouraud_triangle.h"

namespace {

// Values match by position: GouraudShading unpacks depth, blue, green, red, while GouraudCorner
// stores red first.
TriangleCorner<GouraudShading> corner(const GouraudCorner& c) {
    return {c.p, {c.z, c.blue, c.green, c.red}};
}

}  // namespace

void draw_gouraud_triangle(const GouraudCorner& c0, const GouraudCorner& c1,
                           const GouraudCorner& c2,
                           std::uint32_t* color_buffer, std::int32_t* depth_buffer, RowBand band) {
    draw_triangle(GouraudShading{}, corner(c0), corner(c1), corner(c2), color_buffer,
                  depth_buffer, band);
}
