// 512 x 512 maps for the tests of the mapped rasterizers: one whose every texel tells its own
// position, and one that holds a single texel everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/view_constants.h"

// The texel at column u and row v of position_map(). Its top byte is neither 0 nor 0xFF, so a
// pixel shows whether the top byte was copied, cleared or forced.
constexpr std::uint32_t position_texel(int u, int v) {
    return 0xC0000000u | static_cast<std::uint32_t>(v) << 9 | static_cast<std::uint32_t>(u);
}

inline std::vector<std::uint32_t> position_map() {
    std::vector<std::uint32_t> map(map_pixels);
    for (int v = 0; v < map_size; ++v) {
        for (int u = 0; u < map_size; ++u) map[v * map_size + u] = position_texel(u, v);
    }
    return map;
}

inline std::vector<std::uint32_t> uniform_map(std::uint32_t texel) {
    return std::vector<std::uint32_t>(map_pixels, texel);
}
