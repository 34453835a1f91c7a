// Render mode 1: solid-colour, depth-tested triangles.
#pragma once

#include <cstdint>

#include "raster/scan/simd_helpers.h"
#include "raster/scan/triangle_walk.h"
#include "scene/scene_types.h"

// The colour rule of the flat modes: every drawn pixel is the face colour with its top byte
// forced to 0xFF, in groups and single pixels alike.
struct SolidColour {
    std::uint32_t color;

    std::uint32_t pixel(const auto& /*values*/) const { return color | 0xFF000000u; }
    __m128i pixels(const auto& /*lanes*/) const { return same_lanes(color | 0xFF000000u); }
};

// The 24.8 depth is the only interpolated value.
struct FlatShading : SolidColour {
    using X = Fixed;
    using Attributes = AttributeSet<Fixed>;
    using SpanLoop = FourPixelGroups;
};

// Draws the triangle into the 900 x 600 colour and 24.8 depth buffers. Any vertex order and
// winding; every drawn pixel is color with its top byte forced to 0xFF.
void draw_flat_triangle(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2,
                        std::int16_t z0, std::int16_t z1, std::int16_t z2,
                        std::uint32_t color,
                        std::uint32_t* color_buffer,
                        std::int32_t* depth_buffer, RowBand band = whole_view);
