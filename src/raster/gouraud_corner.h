// A corner of a Gouraud triangle or line: screen position, 16-bit depth, light colour.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct GouraudCorner {
    ScreenPoint p;
    std::int16_t z;
    std::uint16_t red;    // 0 to 255
    std::uint16_t green;  // 0 to 255
    std::uint16_t blue;   // 0 to 255
};
