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
#include <bit>
#include <cstdint>

#include "raster/scan/fixed_point.h"
#include "scene/sse2.h"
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

// Whether a 24.8 x lies within the 16-bit columns, where its column is its floor.
constexpr bool in_sixteen_bit_columns(std::int32_t x) {
    return x >= rows_beside_view_detail::lowest_x && x <= rows_beside_view_detail::highest_x;
}

// The rows from the current one, at least 1 and at most limit, whose spans between edges at
// xa and xb (moving by slope_a and slope_b a row) lie wholly left or wholly right of the view,
// given that the current row's span misses the view. A run in which the edges share a column
// inside the view is not counted ahead: 1.
constexpr std::int32_t rows_beside_view(std::int32_t xa, std::int32_t slope_a, std::int32_t xb,
                                        std::int32_t slope_b, std::int32_t limit) {
    using namespace rows_beside_view_detail;
    if (!in_sixteen_bit_columns(xa) || !in_sixteen_bit_columns(xb)) return 1;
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
// given that the current row has one, and
// - where that column is a column of the view (in_view), it stays one (1 to 899);
// - where it is beside the view, at least one x stays outside the 16-bit columns.
// Such rows draw nothing: the slivers of a fan around a far corner run through hundreds of
// view rows in one column, in runs of a few rows between rows that draw. Where the column
// leaves the view, or both x come into the 16-bit columns, the rows beside the view are
// counted at once instead (rows_beside_view). Four rows are looked at in one go, so that the
// end of a short run costs no mispredicted branch.
inline std::int32_t rows_in_one_column(std::int32_t xa, std::int32_t slope_a, std::int32_t xb,
                                       std::int32_t slope_b, std::int32_t limit, bool in_view) {
    const auto goes_on = [in_view](std::int32_t a, std::int32_t b) {
        const auto column = static_cast<std::int16_t>(fixed_floor(a));
        if (column != static_cast<std::int16_t>(fixed_floor(b))) return false;
        if (in_view) return column > 0 && column < view_width;
        return !in_sixteen_bit_columns(a) || !in_sixteen_bit_columns(b);
    };
    // Most such rows of ordinary meshes are single, at a corner: the next row alone first.
    if (limit == 1 || !goes_on(wrap_add(xa, slope_a), wrap_add(xb, slope_b))) return 1;
    const auto ahead = [](std::int32_t x, std::int32_t slope) {
        return _mm_setr_epi32(wrap_add(x, slope), wrap_add(x, wrap_mul(slope, 2)),
                              wrap_add(x, wrap_mul(slope, 3)), wrap_add(x, wrap_mul(slope, 4)));
    };
    __m128i a = ahead(xa, slope_a);
    __m128i b = ahead(xb, slope_b);
    const __m128i stride_a = _mm_set1_epi32(wrap_mul(slope_a, 4));
    const __m128i stride_b = _mm_set1_epi32(wrap_mul(slope_b, 4));
    // The 16-bit columns are bits 8 to 23 of the x values; an x lies in them when x + 2^23
    // has no bit above the lowest 24.
    const __m128i column_bits = _mm_set1_epi32(0x00FFFF00);
    const __m128i past_last_column = _mm_set1_epi32(view_width);
    const __m128i half_range = _mm_set1_epi32(0x00800000);
    const __m128i beyond_range = _mm_set1_epi32(static_cast<std::int32_t>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    // Lanes 0 to 3 hold rows rows to rows + 3.
    for (std::int32_t rows = 1; rows < limit; rows += 4) {
        const __m128i same = _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(a, b), column_bits), zero);
        __m128i also = zero;
        if (in_view) {
            const __m128i column = _mm_srai_epi32(_mm_slli_epi32(a, 8), 16);
            also = _mm_and_si128(_mm_cmpgt_epi32(column, zero), _mm_cmpgt_epi32(past_last_column, column));
        } else {
            const __m128i outside = _mm_and_si128(
                _mm_or_si128(_mm_add_epi32(a, half_range), _mm_add_epi32(b, half_range)), beyond_range);
            also = _mm_xor_si128(_mm_cmpeq_epi32(outside, zero), _mm_set1_epi32(-1));
        }
        const unsigned other =
            ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(same, also)))) & 0xFu;
        if (other != 0) return std::min(rows + std::countr_zero(other), limit);
        a = _mm_add_epi32(a, stride_a);
        b = _mm_add_epi32(b, stride_b);
    }
    return limit;
}
