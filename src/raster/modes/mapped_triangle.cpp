#include "raster/modes/mapped_triangle.h"

#include "scene/view_constants.h"

namespace {

bool inside_map(TexCoord c) { return c.u >= 0 && c.u < map_size && c.v >= 0 && c.v < map_size; }

TriangleCorner<MappedTexturing> corner(const MappedCorner& c) {
    return {c.p, {c.z, c.map.u, c.map.v}};
}

}  // namespace

void draw_mapped_triangle(const MappedCorner& c0, const MappedCorner& c1, const MappedCorner& c2,
                          const std::uint32_t* map, std::uint32_t* color_buffer,
                          std::int32_t* depth_buffer, RowBand band) {
    // One corner outside the map removes the whole triangle, also where the other corners are
    // in range: texture coordinates reach 512, and such faces are left out, not wrapped.
    if (!inside_map(c0.map) || !inside_map(c1.map) || !inside_map(c2.map)) return;
    draw_triangle(MappedTexturing{map}, corner(c0), corner(c1), corner(c2), color_buffer,
                  depth_buffer, band);
}
