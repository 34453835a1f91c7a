// The AVX2 form of bump mapping's triangles, built where the build targets x86 with GCC for
// Linux and drawn where the processor has AVX2 (draw_bump_triangle chooses): the walk, the
// spans and the pixel rules of the SSE2 form, compiled for AVX2. It gives the frames of the
// SSE2 form, byte for byte.
#pragma once

#include <cstdint>

#include "raster/modes/bump_triangle.h"

void draw_bump_triangle_avx2(const TwoMapCorner& c0, const TwoMapCorner& c1,
                             const TwoMapCorner& c2, const std::uint32_t* height_slopes,
                             const std::uint32_t* light_map, std::uint32_t* color_buffer,
                             std::int32_t* depth_buffer, RowBand band = whole_view);
