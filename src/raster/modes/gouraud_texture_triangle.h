// Render mode 6: textured triangles whose texels are darkened by a light colour interpolated
// across the triangle, channel by channel.
#pragma once

#include <cstdint>
#include <tuple>

#include "raster/modes/gouraud_triangle.h"
#include "raster/scan/simd_helpers.h"
#include "raster/scan/texel_index.h"
#include "raster/scan/triangle_walk.h"
#include "raster/scan/wrapped_slope_rule.h"
#include "scene/scene_types.h"

// A corner with its light colour and the texture coordinate (0 to 512) it shows.
struct GouraudTextureCorner {
    GouraudCorner lit;
    TexCoord tex;
};

// Depth, blue, green, red, u and v, all 24.8 from the corners to the pixels, one pixel at a
// time. A pixel is its texel times the integer part of the light, byte by byte, truncated. The
// top byte is 0 rather than anything of the texel: nothing ever shows it, and a fixed value
// keeps frames reproducible and leaves the trail fade nothing to carry on.
struct GouraudTexturing {
    using X = FixedWrappedSlope;
    using Attributes = AttributeSet<FixedWrappedSlope, FixedWrappedSlope, FixedWrappedSlope,
                                    FixedWrappedSlope, FixedWrappedSlope, FixedWrappedSlope>;
    using SpanLoop = OnePixelPastFailingGroups;

    const std::uint32_t* texture;  // 512 x 512, row-major

    std::uint32_t pixel(const Attributes::Pixel& values) const {
        const auto& [z, blue, green, red, u, v] = values;
        return shaded_texel(texture[texel_index(u, v)], blue, green, red);
    }
};

// The same pixels channel by channel, to check the vector form. The light stays within its
// corner values (every slope and step truncates toward zero), so a shade is 0 to 255 and a
// product at most 254: the two forms agree on every pixel a triangle can have.
struct GouraudTexturingPlain : GouraudTexturing {
    static std::uint32_t shaded(std::uint32_t texel_byte, std::int32_t light) {
        return (texel_byte * static_cast<std::uint32_t>(fixed_floor(light))) >> 8;
    }
    std::uint32_t pixel(const Attributes::Pixel& values) const {
        const auto& [z, blue, green, red, u, v] = values;
        const std::uint32_t texel = texture[texel_index(u, v)];
        return shaded(texel >> 16 & 0xFFu, red) << 16 | shaded(texel >> 8 & 0xFFu, green) << 8 |
               shaded(texel & 0xFFu, blue);
    }
};

// Any corner order and winding. Texture coordinates of 512 wrap into the map: column 512 is
// column 0 of the next row, row 512 is row 0.
void draw_gouraud_texture_triangle(const GouraudTextureCorner& c0, const GouraudTextureCorner& c1,
                                   const GouraudTextureCorner& c2, const std::uint32_t* texture,
                                   std::uint32_t* color_buffer,
                                   std::int32_t* depth_buffer, RowBand band = whole_view);
