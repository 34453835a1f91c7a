// One row of a Gouraud triangle: the four-pixel SSE2 loop and its one-pixel twin.
#pragma once

#include <cstdint>

// What an edge hands a row: the 24.8 depth and the integer parts of its colour channels (the
// fraction of the edge colour is dropped at the hand-over).
struct GouraudSpanEnd {
    std::int32_t z;
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
};

// Fills row y between the edge columns xa and xb (either order), a the end at xa and b the one
// at xb. Each nearer pixel gets the integer parts of its channels (0 to 255, saturated) with
// top byte 0xFF, and its depth.
void draw_gouraud_span(std::int16_t y, std::int16_t xa, const GouraudSpanEnd& a, std::int16_t xb,
                       const GouraudSpanEnd& b, std::uint32_t* color_buffer,
                       std::int32_t* depth_buffer);

// The same row one pixel at a time, candidate i having depth z_l + i x dz and channels
// c_l x 256 + i x dc: the reference the four-pixel loop must match bit for bit.
void draw_gouraud_span_plain(std::int16_t y, std::int16_t xa, const GouraudSpanEnd& a,
                             std::int16_t xb, const GouraudSpanEnd& b,
                             std::uint32_t* color_buffer, std::int32_t* depth_buffer);
