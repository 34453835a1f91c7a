// One row of a solid-colour triangle: the four-pixel SSE2 loop and its one-pixel twin.
#pragma once

#include <cstdint>

// Fills row y between the edge columns xa and xb (either order) with za the 24.8 depth at xa
// and zb the one at xb. Pixels nearer than the stored depth get color with its top byte
// forced to 0xFF, and their depth.
void draw_flat_span(std::int16_t y, std::int16_t xa, std::int16_t xb, std::int32_t za,
                    std::int32_t zb, std::uint32_t color, std::uint32_t* color_buffer,
                    std::int32_t* depth_buffer);

// The same row one pixel at a time, candidate i having the depth z_l + i x dz: the reference
// the four-pixel loop must match bit for bit.
void draw_flat_span_plain(std::int16_t y, std::int16_t xa, std::int16_t xb, std::int32_t za,
                          std::int32_t zb, std::uint32_t color, std::uint32_t* color_buffer,
                          std::int32_t* depth_buffer);
