// Render mode 2: triangles with colour interpolated channel by channel.
#pragma once

#include <cstdint>

#include "raster/gouraud_corner.h"

void draw_gouraud_triangle(const GouraudCorner& c0, const GouraudCorner& c1,
                           const GouraudCorner& c2,
                           std::uint32_t* color_buffer, std::int32_t* depth_buffer);
