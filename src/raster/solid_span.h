// The solid-colour span of the flat modes, for 24.8 integer or single-precision depth: the
// four-pixel SSE2 loop and the row set-up around any pixel loop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "raster/simd_helpers.h"
#include "raster/span_fill.h"

// Fills count pixels from colors and depths: pixel 4g + k has the depth of lane k after g
// groups, lane k starting at z + k x dz and every lane gaining 4 dz per group. A pixel nearer
// than its stored depth gets pixel and its depth.
template <class Depth>
void fill_solid_groups(std::uint32_t* colors, Depth* depths, std::int32_t count, Depth z, Depth dz,
                       std::uint32_t pixel) {
    const __m128i pixels = _mm_set1_epi32(static_cast<std::int32_t>(pixel));
    const auto stride = four_steps(dz);
    auto lanes = lane_ramp(z, dz);
    std::int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i pass = nearer_lanes(lanes, depths + i);
        if (any_lane(pass)) {
            masked_store(colors + i, pixels, pass);
            masked_store(depths + i, lanes, pass);
        }
        lanes = add_lanes(lanes, stride);
    }
    // The last 0 to 3 pixels take lanes 0, 1 and 2 of the group that would follow. For float
    // depth that is the rule itself; for integer depth it equals going on from lane 0 adding dz
    // per pixel, since both wrap alike.
    alignas(16) Depth next[4];
    store_lanes(next, lanes);
    for (std::int32_t k = 0; i < count; ++i, ++k) {
        if (next[k] < depths[i]) {
            colors[i] = pixel;
            depths[i] = next[k];
        }
    }
}

// Row y between the edge columns xa and xb with the depths za and zb there, through the span
// rule of the depth type; fill is fill_solid_groups or a one-pixel twin of it. Every drawn pixel
// is color with its top byte forced to 0xFF.
template <SpanRule Rule, auto fill, class Depth>
void fill_solid_span(std::int16_t y, std::int16_t xa, std::int16_t xb, Depth za, Depth zb,
                     std::uint32_t color, std::uint32_t* color_buffer, Depth* depth_buffer) {
    const std::uint32_t pixel = color | 0xFF000000u;
    fill_span<Rule>(y, xa, za, xb, zb,
                    [&](std::ptrdiff_t first, std::int32_t count, Depth z, Depth dz) {
                        fill(color_buffer + first, depth_buffer + first, count, z, dz, pixel);
                    });
}
