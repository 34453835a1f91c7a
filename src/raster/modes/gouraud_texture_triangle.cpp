/*
 * Draws light-shaded textured triangles through one of two shadings that agree on every pixel:
 * light packed in one 64-bit word when every corner channel fits a byte, separate 24.8 channels
 * otherwise.
 */
#include "raster/modes/gouraud_texture_triangle.h"

namespace {

TriangleCorner<GouraudTexturing> corner(const GouraudTextureCorner& c) {
    return {c.lit.p, {c.lit.z, c.lit.blue, c.lit.green, c.lit.red, c.tex.u, c.tex.v}};
}

// The channels are unsigned, so only the upper bound needs a test. In 24.8, 255 becomes 65,280 and
// fits a 16-bit field of PackedLight; 256 would become 65,536 and carry into the next channel.
bool light_within_bytes(const GouraudCorner& c) {
    return c.blue <= 255 && c.green <= 255 && c.red <= 255;
}

TriangleCorner<PackedLightTexturing> packed_corner(const GouraudTextureCorner& c) {
    return {c.lit.p, {c.lit.z, {c.lit.blue, c.lit.green, c.lit.red}, c.tex.u, c.tex.v}};
}

}  // namespace

void draw_gouraud_texture_triangle(const GouraudTextureCorner& c0, const GouraudTextureCorner& c1,
                                   const GouraudTextureCorner& c2, const std::uint32_t* texture,
                                   std::uint32_t* color_buffer,
                                   std::int32_t* depth_buffer, RowBand band) {
    // The face dispatch's light always lies within 0 to 255; other corners take the channels
    // apart.
    if (light_within_bytes(c0.lit) && light_within_bytes(c1.lit) && light_within_bytes(c2.lit)) {
        draw_triangle(PackedLightTexturing{texture}, packed_corner(c0), packed_corner(c1),
                      packed_corner(c2), color_buffer, depth_buffer, band);
        return;
    }
    draw_triangle(GouraudTexturing{texture}, corner(c0), corner(c1), corner(c2), color_buffer,
                  depth_buffer, band);
}
