// The slopes of a 512 x 512 height map, one 32-bit word per cell, built once per height map so
// that a bumped pixel reads one word where it would read four bytes: the left minus the right
// neighbour in the low 16 bits and the upper minus the lower neighbour in the high 16 bits,
// both signed (-255 to 255), every neighbour wrapped into the map on the flat index.
#pragma once

#include <cstdint>

#include "scene/view_constants.h"

// The height-map index offset cells from cell, wrapped into the map on the flat index: the left
// neighbour (offset -1) of column 0 is the last cell of the row above, and the row above
// row 0 (offset -512) is row 511.
constexpr std::uint32_t wrapped_neighbour(std::uint32_t cell, std::int32_t offset) {
    return (cell + static_cast<std::uint32_t>(offset)) & map_index_mask;
}

// The word of cell (0 to 262,143) of height_map.
constexpr std::uint32_t height_slopes_at(const std::uint8_t* height_map, std::uint32_t cell) {
    const auto height = [&](std::int32_t offset) {
        return std::int32_t{height_map[wrapped_neighbour(cell, offset)]};
    };
    const std::int32_t across = height(-1) - height(1);
    const std::int32_t down = height(-map_size) - height(map_size);
    return (static_cast<std::uint32_t>(across) & 0xFFFFu) | static_cast<std::uint32_t>(down) << 16;
}

// Left minus right and upper minus lower, from a word.
constexpr std::int32_t slope_across(std::uint32_t slopes) {
    return static_cast<std::int16_t>(slopes & 0xFFFFu);
}
constexpr std::int32_t slope_down(std::uint32_t slopes) {
    return static_cast<std::int16_t>(slopes >> 16);
}

// Fills the 262,144 words of slopes from height_map.
void fill_height_slopes(const std::uint8_t* height_map, std::uint32_t* slopes);
