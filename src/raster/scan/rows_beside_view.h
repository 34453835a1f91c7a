// Runs of rows whose spans miss the view because both edges stay left of it, or both right of
// it, counted in one step instead of visited; and runs in which both edges stay in one column,
// counted with the x steps alone.
//
// The edges are 24.8 x values moved as the shared rules move them: k rows add k slopes with
// 32-bit wrap-around. While both x values stay inside the range of 16-bit columns neither
// wraps, so over a run x is the true line x + j x slope and its column its floor: the count
// of rows in which that line stays on one side is exact, and each of those rows would have
// been passed over one by one.
#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/scan/fixed_point.h"
#include "scene/view_constants.h"

namespace rows_beside_view_detail {

inline constexpr std::int64_t lowest_x = std::int64_t{INT16_MIN} * fixed_one;
inline constexpr std::int64_t highest_x = std::int64_t{INT16_MAX} * fixed_one + fixed_one - 1;

// Rows from the current one in which x + j x slope stays within low to high, x among them now.
constexpr std::int64_t rows_within(std::int32_t x, std::int32_t slope, std::int64_t low,
                                   std::int64_t high) {
    if (slope > 0) return (high - x) / slope + 1;
    if (slope < 0) return (x - low) / -std::int64_t{slope} + 1;
    return INT32_MAX;
}

}  // namespace rows_beside_view_detail

// The rows from the current one, at least 1 and at most limit, whose spans between edges at
// xa and xb (moving by slope_a and slope_b a row) lie wholly left or wholly right of the view,
// given that the current row's span misses the view. A run in which the edges share a column
// inside the view is not counted ahead: 1.
constexpr std::int32_t rows_beside_view(std::int32_t xa, std::int32_t slope_a, std::int32_t xb,
                                        std::int32_t slope_b, std::int32_t limit) {
    using namespace rows_beside_view_detail;
    const auto in_column_range = [](std::int32_t x) { return x >= lowest_x && x <= highest_x; };
    if (!in_column_range(xa) || !in_column_range(xb)) return 1;
    std::int64_t low = 0;
    std::int64_t high = 0;
    if (std::max(fixed_floor(xa), fixed_floor(xb)) <= 0) {
        low = lowest_x;
        high = fixed_one - 1;
    } else if (std::min(fixed_floor(xa), fixed_floor(xb)) >= view_width) {
        low = std::int64_t{view_width} * fixed_one;
        high = highest_x;
    } else {
        return 1;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        {rows_within(xa, slope_a, low, high), rows_within(xb, slope_b, low, high), limit}));
}

// The rows from the current one, at least 1 and at most limit, in which edges at xa and xb
// (moving by slope_a and slope_b a row, with 32-bit wrap-around) have the same 16-bit column,
// given that they have it in the current row. Such rows draw nothing: the slivers of a fan
// around a far corner run through hundreds of view rows in one column.
constexpr std::int32_t rows_in_one_column(std::int32_t xa, std::int32_t slope_a, std::int32_t xb,
                                          std::int32_t slope_b, std::int32_t limit) {
    const auto same_column = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int16_t>(fixed_floor(a)) == static_cast<std::int16_t>(fixed_floor(b));
    };
    std::int32_t rows = 1;
    for (;;) {
        xa = wrap_add(xa, slope_a);
        xb = wrap_add(xb, slope_b);
        if (rows == limit || !same_column(xa, xb)) return rows;
        ++rows;
    }
}
