// The run of failing groups in a span: from a group's depth lanes, how many groups of four
// candidates in a row fail every depth test, the depth lanes moved on past them. The span
// loops step only the depth through such a run and let the other values catch up after it,
// so a candidate hidden behind what is drawn costs a compare and little else (a fan of
// slivers around a far vertex meets each view pixel hundreds of times, almost always behind).
//
// Every candidate of a span has its own cell, so testing candidates ahead of the ones still
// to be drawn gives the tests the drawing would: no write of the span can change another
// candidate's test.
#pragma once

#include <cstdint>
#include <type_traits>

#include "raster/scan/simd_helpers.h"

#if QUORAVEL_AVX2_SCAN
#include "raster/scan/depth_scan_avx2.h"
#endif

// Vector lanes are passed by reference here; GCC warns that their may_alias attribute is
// dropped in template arguments, which matters only for loads through pointers to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

// 24.8 depths, four groups (16 candidates) a round while four remain: lane values are 32-bit
// wrap-around sums, so the lanes of group g + j are those of group g plus j strides.
inline std::int32_t failing_groups_sse2(__m128i& depth, __m128i stride, const std::int32_t* cells,
                                        std::int32_t groups) {
    const __m128i stride2 = add_lanes(stride, stride);
    const __m128i stride3 = add_lanes(stride2, stride);
    const __m128i stride4 = add_lanes(stride2, stride2);
    std::int32_t g = 0;
    for (; g + 4 <= groups; g += 4) {
        const std::int32_t* at = cells + 4 * g;
        const __m128i pass = _mm_or_si128(
            _mm_or_si128(nearer_lanes(depth, at), nearer_lanes(add_lanes(depth, stride), at + 4)),
            _mm_or_si128(nearer_lanes(add_lanes(depth, stride2), at + 8),
                         nearer_lanes(add_lanes(depth, stride3), at + 12)));
        if (any_lane(pass)) break;
        depth = add_lanes(depth, stride4);
    }
    for (; g < groups; ++g) {
        if (any_lane(nearer_lanes(depth, cells + 4 * g))) break;
        depth = add_lanes(depth, stride);
    }
    return g;
}

// Single-precision depths keep their sequence of additions, one group after the other. Lanes
// that one addition leaves as they are (a span of constant depth, a NaN depth) stay so, and
// are tested without the additions; NaN lanes never pass, so a span of them fails entirely.
inline std::int32_t failing_groups_sse2(__m128& depth, __m128 stride, const std::int32_t* cells,
                                        std::int32_t groups) {
    const __m128 next = add_lanes(depth, stride);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(next), _mm_castps_si128(depth))) ==
        0xFFFF) {
        if (_mm_movemask_ps(_mm_cmpord_ps(depth, depth)) == 0) return groups;
        std::int32_t g = 0;
        while (g < groups && !any_lane(nearer_lanes(depth, cells + 4 * g))) ++g;
        return g;
    }
    std::int32_t g = 0;
    for (; g < groups; ++g) {
        if (any_lane(nearer_lanes(depth, cells + 4 * g))) break;
        depth = add_lanes(depth, stride);
    }
    return g;
}


// The scan of the SSE2 loops alone, the form the others are checked against.
struct Sse2DepthScan {
    template <class Lanes>
    [[gnu::always_inline]] static std::int32_t failing_groups(Lanes& depth, Lanes stride,
                                                              const std::int32_t* cells,
                                                              std::int32_t groups) {
        return failing_groups_sse2(depth, stride, cells, groups);
    }
};

#if QUORAVEL_AVX2_SCAN
// The AVX2 scan of 24.8 depths on any processor: for the tests, where it has AVX2.
struct Avx2DepthScan {
    [[gnu::always_inline]] static std::int32_t failing_groups(__m128i& depth, __m128i stride,
                                                              const std::int32_t* cells,
                                                              std::int32_t groups) {
        return failing_groups_avx2(depth, stride, cells, groups);
    }
    [[gnu::always_inline]] static std::int32_t failing_groups(__m128& depth, __m128 stride,
                                                              const std::int32_t* cells,
                                                              std::int32_t groups) {
        return failing_groups_sse2(depth, stride, cells, groups);
    }
};
#endif

// The scan the program uses: AVX2 for 24.8 depths where the build and the processor have it,
// SSE2 otherwise.
struct ChosenDepthScan {
    template <class Lanes>
    [[gnu::always_inline]] static std::int32_t failing_groups(Lanes& depth, Lanes stride,
                                                              const std::int32_t* cells,
                                                              std::int32_t groups) {
#if QUORAVEL_AVX2_SCAN
        if constexpr (std::is_same_v<Lanes, __m128i>) {
            if (processor_has_avx2) return failing_groups_avx2(depth, stride, cells, groups);
        }
#endif
        return failing_groups_sse2(depth, stride, cells, groups);
    }
};

#pragma GCC diagnostic pop
