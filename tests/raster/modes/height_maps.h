// 512 x 512 height maps for the tests of the bump rasterizers: level everywhere, or level but
// for chosen bytes, and their slope words.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/modes/height_slopes.h"
#include "scene/view_constants.h"

struct HeightByte {
    std::int32_t index;  // row x 512 + column
    std::uint8_t height;
};

// Every byte level_height but the given ones; a level map has no slope anywhere.
inline std::vector<std::uint8_t> height_map_with(const std::vector<HeightByte>& bytes,
                                                 std::uint8_t level_height = 77) {
    std::vector<std::uint8_t> map(map_pixels, level_height);
    for (const HeightByte& b : bytes) map[b.index] = b.height;
    return map;
}

inline std::vector<std::uint8_t> level_height_map() { return height_map_with({}); }

// The slope words the bump rasterizers read, from a height map.
inline std::vector<std::uint32_t> height_slopes_of(const std::vector<std::uint8_t>& heights) {
    std::vector<std::uint32_t> slopes(map_pixels);
    fill_height_slopes(heights.data(), slopes.data());
    return slopes;
}

// The 24.8 value of a whole map coordinate.
constexpr std::int32_t coordinate(std::int32_t whole) { return whole * 256; }
