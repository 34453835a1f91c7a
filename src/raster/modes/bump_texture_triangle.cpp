#include "raster/modes/bump_texture_triangle.h"

namespace {

TriangleCorner<BumpTextureMapping> corner(const BumpTextureCorner& c) {
    return {c.p,
            {c.z, unsigned_coordinate(c.height.u), unsigned_coordinate(c.height.v),
             unsigned_coordinate(c.normal.u), unsigned_coordinate(c.normal.v),
             unsigned_coordinate(c.texture.u), unsigned_coordinate(c.texture.v)}};
}

TriangleCorner<SharedCoordinateBumpTextureMapping> shared_corner(const BumpTextureCorner& c) {
    return {c.p,
            {c.z, unsigned_coordinate(c.texture.u), unsigned_coordinate(c.texture.v),
             unsigned_coordinate(c.normal.u), unsigned_coordinate(c.normal.v)}};
}

bool same_coordinate(TexCoord a, TexCoord b) { return a.u == b.u && a.v == b.v; }

}  // namespace

void draw_bump_texture_triangle(const BumpTextureCorner& c0, const BumpTextureCorner& c1,
                                const BumpTextureCorner& c2, const std::uint32_t* height_slopes,
                                const std::uint32_t* light_map, const std::uint32_t* texture,
                                std::uint32_t* color_buffer,
                                std::int32_t* depth_buffer, RowBand band) {
    if (same_coordinate(c0.height, c0.texture) && same_coordinate(c1.height, c1.texture) &&
        same_coordinate(c2.height, c2.texture)) {
        draw_triangle(SharedCoordinateBumpTextureMapping{height_slopes, light_map, texture},
                      shared_corner(c0), shared_corner(c1), shared_corner(c2), color_buffer,
                      depth_buffer, band);
        return;
    }
    draw_triangle(BumpTextureMapping{height_slopes, light_map, texture}, corner(c0), corner(c1),
                  corner(c2), color_buffer, depth_buffer, band);
}
