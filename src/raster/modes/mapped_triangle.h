// Render modes 3 and 5: triangles whose pixels are texels of a 512 x 512 map, the map position
// interpolated in screen space between the corners.
#pragma once

#include <cstdint>
#include <tuple>

#include "raster/scan/simd_helpers.h"
#include "raster/scan/texel_index.h"
#include "raster/scan/triangle_walk.h"
#include "scene/scene_types.h"

// A corner of a mapped triangle or line: screen position, 16-bit depth and the map position
// it shows (a normal map coordinate into the spot map, or a texture coordinate).
struct MappedCorner {
    ScreenPoint p;
    std::int16_t z;
    TexCoord map;  // u the column, v the row, in texels
};

// Depth, u and v, all 24.8 from the corners to the pixels; a pixel is its texel, all 32 bits.
struct MappedTexturing {
    using X = Fixed;
    using Attributes = AttributeSet<Fixed, Fixed, Fixed>;
    using SpanLoop = FourPixelGroups;

    const std::uint32_t* map;  // 512 x 512, row-major

    std::uint32_t pixel(const Attributes::Pixel& values) const {
        const auto& [z, u, v] = values;
        return map[texel_index(u, v)];
    }
    // The four indices are formed at once; the texels can only be read one by one.
    __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, u, v] = lanes;
        return gather_texels(map, texel_indices(u, v));
    }
};

// Draws nothing when any of the six map coordinates lies outside 0 to 511. Any corner order
// and winding; every drawn pixel is the texel at its map position, its top byte included.
void draw_mapped_triangle(const MappedCorner& c0, const MappedCorner& c1, const MappedCorner& c2,
                          const std::uint32_t* map, std::uint32_t* color_buffer,
                          std::int32_t* depth_buffer, RowBand band = whole_view);
