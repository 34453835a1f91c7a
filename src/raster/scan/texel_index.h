// Where a 24.8 map position reads a 512 x 512 map: row floor(v / 256), column floor(u / 256),
// combined into a flat index that wraps modulo 262,144, so a column of 512 is column 0 of the
// next row and the row after 511 is row 0. No position can read outside the map.
#pragma once

#include <cstdint>

#include "raster/scan/fixed_point.h"
#include "scene/view_constants.h"

constexpr std::uint32_t texel_index(std::int32_t u, std::int32_t v) {
    const auto column = static_cast<std::uint32_t>(fixed_floor(u));
    const auto row = static_cast<std::uint32_t>(fixed_floor(v));
    return (row * map_size + column) & map_index_mask;
}
