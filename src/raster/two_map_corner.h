// A corner of the bump and double texture triangles (screen position, 16-bit depth, texture
// coordinate and normal map coordinate) and the values both modes interpolate from it.
#pragma once

#include <cstdint>

#include "raster/attribute_set.h"
#include "raster/map_coordinate_rules.h"
#include "scene/scene_types.h"

struct TwoMapCorner {
    ScreenPoint p;
    std::int16_t z;
    TexCoord texture;  // 0 to 512: u the column, v the row of the texture or height map
    TexCoord normal;   // from the rotated normal's x (u) and y (v), 0 to 510 for a unit normal
};

// What both modes interpolate: depth with the shared rules, then tu, tv, nu and nv.
using TwoMapAttributes =
    AttributeSet<Fixed, MapCoordinate, MapCoordinate, MapCoordinate, MapCoordinate>;

constexpr TwoMapAttributes::Corner two_map_values(const TwoMapCorner& c) {
    return {c.z, unsigned_coordinate(c.texture.u), unsigned_coordinate(c.texture.v),
            unsigned_coordinate(c.normal.u), unsigned_coordinate(c.normal.v)};
}
