// Colours read from the 512 x 512 light map by rotated normals.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

// u = n.x x 255 + 255 (the column) and v = n.y x 255 + 255 (the row), rounded; 0 to 510 for
// a unit normal, nothing clamps them.
struct NormalMapCoordinate {
    std::int16_t u;
    std::int16_t v;
};

NormalMapCoordinate normal_map_coordinate(const Vector3& normal);

// The light colour of a corner: element v x 512 + u, the y-derived value being the row.
std::uint32_t corner_light(const std::uint32_t* light_map, const Vector3& normal);
// The same from the normal's map coordinate.
std::uint32_t light_at(const std::uint32_t* light_map, NormalMapCoordinate coordinate);

// The colour of a flat face from its three corner normals, with top byte 255. It reads row
// fu (from the averaged x) and column fv (from the averaged y): the reverse of corner_light.
std::uint32_t face_colour(const std::uint32_t* light_map, const Vector3& n0, const Vector3& n1,
                          const Vector3& n2);
