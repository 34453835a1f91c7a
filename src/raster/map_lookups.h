// What the bump modes read for one pixel, and the byte-wise product of two pixels that the
// modes lighting a texture form.
#pragma once

#include <cstdint>
#include <optional>

#include "raster/fixed_point.h"
#include "raster/simd_helpers.h"
#include "scene/view_constants.h"

// The integer part of a 24.8 value read as unsigned, so a negative value lies far past 511.
constexpr std::int32_t unsigned_integer_part(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) >> fixed_shift);
}

// The light a bumped pixel shows. The slope of height_map around cell (tu, tv), left minus
// right and upper minus lower, moves the normal map position; nu selects the light map's row
// and nv its column, the transpose of environment mapping. Nothing where the moved position
// leaves the light map, which is then not read.
inline std::optional<std::uint32_t> bumped_light(const std::uint8_t* height_map,
                                                 const std::uint32_t* light_map, std::int32_t tu,
                                                 std::int32_t tv, std::int32_t nu,
                                                 std::int32_t nv) {
    // Not folded into the row: a tu of 512 is column 0 of the next row. Only the neighbours
    // are read, each wrapped into the map.
    const std::int32_t i = wrap_add(wrap_mul(fixed_floor(tv), map_size), fixed_floor(tu));
    const auto [left, right, above, below] = neighbour_indices(i);
    const std::int32_t column = unsigned_integer_part(nv) + height_map[left] - height_map[right];
    const std::int32_t row = unsigned_integer_part(nu) + height_map[above] - height_map[below];
    if (column < 0 || column >= map_size || row < 0 || row >= map_size) return std::nullopt;
    return light_map[row * map_size + column];
}

// Each of the four bytes (a byte x b byte) >> 8, so 255 x 255 gives 254.
inline std::uint32_t multiply_pixel_bytes(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>(first_lane(multiply_bytes(same_lanes(a), same_lanes(b))));
}
