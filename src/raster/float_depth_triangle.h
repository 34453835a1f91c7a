// Render mode 10: solid-colour triangles with a single-precision depth buffer.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

void draw_flat_triangle_float_depth(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2,
                                    float z0, float z1, float z2,
                                    std::uint32_t color,
                                    std::uint32_t* color_buffer, float* depth_buffer);
