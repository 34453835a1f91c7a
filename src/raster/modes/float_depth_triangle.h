// Render mode 10: solid-colour triangles whose depth is kept in single precision.
#pragma once

#include <cstdint>

#include "raster/modes/flat_triangle.h"
#include "raster/scan/triangle_walk.h"
#include "scene/scene_types.h"

// The depth is the only interpolated value, as a float; x stays 24.8.
struct FloatDepthShading : SolidColour {
    using X = Fixed;
    using Attributes = AttributeSet<FloatDepth>;
    using SpanLoop = FourPixelGroups;
};

// Draws the triangle into the colour buffer and a depth buffer whose 32-bit cells hold the
// bits of single-precision depths. Every drawn pixel is color with its top byte forced to
// 0xFF.
void draw_flat_triangle_float_depth(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2,
                                    float z0, float z1, float z2,
                                    std::uint32_t color,
                                    std::uint32_t* color_buffer,
                                    std::int32_t* depth_buffer, RowBand band = whole_view);
