// A corner of a mapped triangle or line: screen position, 16-bit depth and the map position
// it shows (a normal map coordinate into the spot map, or a texture coordinate).
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct MappedCorner {
    ScreenPoint p;
    std::int16_t z;
    TexCoord map;  // u the column, v the row, in texels
};
