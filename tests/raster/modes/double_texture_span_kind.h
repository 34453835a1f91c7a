// Random instances of the double texture span kind for the typed span suite: every instance
// reads one texture and one light map of random texels whose bytes are all 16 or more, so
// that every byte product is at least 1 and a drawn pixel never looks like the background.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "raster/modes/double_texture_triangle.h"
#include "scene/view_constants.h"
#include "span_kind.h"

inline std::vector<std::uint32_t> bright_random_texels(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> texels(map_pixels);
    for (std::uint32_t& t : texels) t = static_cast<std::uint32_t>(rng()) | 0x10101010u;
    return texels;
}

template <>
inline DoubleTextureMapping random_mode<DoubleTextureMapping>(std::mt19937&) {
    static const std::vector<std::uint32_t> texture = bright_random_texels(7);
    static const std::vector<std::uint32_t> light_map = bright_random_texels(77);
    return DoubleTextureMapping{texture.data(), light_map.data()};
}
