// The AVX2 form of double texture mapping's triangles, built where the build targets x86 with
// GCC for Linux and drawn where the processor has AVX2 (draw_double_texture_triangle chooses):
// the walk, the spans and the pixel rules of the SSE2 form, compiled for AVX2, with the byte
// products of each group of four pixels in one 256-bit multiply. It gives the frames of the
// SSE2 form, byte for byte.
#pragma once

#include <cstdint>

#include "raster/modes/double_texture_triangle.h"

void draw_double_texture_triangle_avx2(const TwoMapCorner& c0, const TwoMapCorner& c1,
                                       const TwoMapCorner& c2, const std::uint32_t* texture,
                                       const std::uint32_t* light_map,
                                       std::uint32_t* color_buffer, std::int32_t* depth_buffer,
                                       RowBand band = whole_view);
