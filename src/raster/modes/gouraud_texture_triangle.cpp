#include "raster/modes/gouraud_texture_triangle.h"

namespace {

TriangleCorner<GouraudTexturing> corner(const GouraudTextureCorner& c) {
    return {c.lit.p, {c.lit.z, c.lit.blue, c.lit.green, c.lit.red, c.tex.u, c.tex.v}};
}

}  // namespace

void draw_gouraud_texture_triangle(const GouraudTextureCorner& c0, const GouraudTextureCorner& c1,
                                   const GouraudTextureCorner& c2, const std::uint32_t* texture,
                                   std::uint32_t* color_buffer,
                                   std::int32_t* depth_buffer, RowBand band) {
    draw_triangle(GouraudTexturing{texture}, corner(c0), corner(c1), corner(c2), color_buffer,
                  depth_buffer, band);
}
