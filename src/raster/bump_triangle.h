// Render mode 4: triangles lit from the spot map at the normal map coordinate, moved by the
// slope of the height map at the texture coordinate.
#pragma once

#include <cstdint>
#include <tuple>

#include "raster/map_lookups.h"
#include "raster/triangle_walk.h"
#include "raster/two_map_corner.h"

// Depth and the coordinates tu, tv, nu, nv, one pixel at a time. A pixel is the light the bump
// lookup finds, copied as it is, or black (0) where the lookup leaves the light map; its depth
// is written either way.
struct BumpMapping {
    using X = Fixed;
    using Attributes = TwoMapAttributes;
    using SpanLoop = OnePixelAtATime;

    const std::uint8_t* height_map;
    const std::uint32_t* light_map;

    std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, tu, tv, nu, nv] = v;
        return bumped_light(height_map, light_map, tu, tv, nu, nv).value_or(0);
    }
};

// Draws the triangle into the 900 x 600 colour and 24.8 depth buffers; any corner order and
// winding. height_map and light_map are 512 x 512 (the caller passes height_map and spot_map).
void draw_bump_triangle(const TwoMapCorner& c0, const TwoMapCorner& c1, const TwoMapCorner& c2,
                        const std::uint8_t* height_map, const std::uint32_t* light_map,
                        std::uint32_t* color_buffer,
                        std::int32_t* depth_buffer, RowBand band = whole_view);
