// Where several lights reach a map cell, each colour channel keeps the brightest light.
#pragma once

#include <algorithm>
#include <cstdint>

// The larger of two pixels in each of blue, green and red, as unsigned bytes; the top byte
// of the result is 0.
inline std::uint32_t channel_max(std::uint32_t a, std::uint32_t b) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        result |= std::max((a >> shift) & 0xFFu, (b >> shift) & 0xFFu) << shift;
    }
    return result;
}
