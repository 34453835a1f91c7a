// One row of a solid-colour triangle with single-precision depth: the four-pixel SSE2 loop and
// its one-pixel twin.
#pragma once

#include <cstdint>

// Fills row y between the edge columns xa and xb (either order), za the depth at xa and zb the
// one at xb. Pixels nearer than the stored float get color with its top byte forced to 0xFF,
// and their depth.
void draw_float_depth_span(std::int16_t y, std::int16_t xa, std::int16_t xb, float za, float zb,
                           std::uint32_t color, std::uint32_t* color_buffer, float* depth_buffer);

// The same row one pixel at a time with four running lane depths, pixel i taking lane i mod 4:
// the reference the four-pixel loop must match bit for bit.
void draw_float_depth_span_plain(std::int16_t y, std::int16_t xa, std::int16_t xb, float za,
                                 float zb, std::uint32_t color, std::uint32_t* color_buffer,
                                 float* depth_buffer);
