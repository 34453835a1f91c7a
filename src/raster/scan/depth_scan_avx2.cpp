#include "raster/scan/depth_scan_avx2.h"

#include <immintrin.h>

const bool processor_has_avx2 = [] {
    __builtin_cpu_init();  // this runs among the constructors, before the program's own
    return __builtin_cpu_supports("avx2") != 0;
}();

// Two groups in one vector, group g in the low half and g + 1 in the high half, and four
// vectors (32 candidates) a round while eight groups remain: lane values are 32-bit
// wrap-around sums, so group g + j has the lanes of group g plus j strides.
std::int32_t failing_groups_avx2(__m128i& depth, __m128i stride, const std::int32_t* cells,
                                 std::int32_t groups) {
    const __m256i stride2 = _mm256_broadcastsi128_si256(_mm_add_epi32(stride, stride));
    const __m256i stride4 = _mm256_add_epi32(stride2, stride2);
    const __m256i stride6 = _mm256_add_epi32(stride4, stride2);
    const __m256i stride8 = _mm256_add_epi32(stride4, stride4);
    const auto nearer = [](__m256i candidate, const std::int32_t* stored) {
        return _mm256_cmpgt_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(stored)),
                                  candidate);
    };
    __m256i pair = _mm256_set_m128i(_mm_add_epi32(depth, stride), depth);
    std::int32_t g = 0;
    for (; g + 8 <= groups; g += 8) {
        const std::int32_t* at = cells + 4 * g;
        const __m256i pass =
            _mm256_or_si256(_mm256_or_si256(nearer(pair, at), nearer(_mm256_add_epi32(pair, stride2), at + 8)),
                            _mm256_or_si256(nearer(_mm256_add_epi32(pair, stride4), at + 16),
                                            nearer(_mm256_add_epi32(pair, stride6), at + 24)));
        if (!_mm256_testz_si256(pass, pass)) break;
        pair = _mm256_add_epi32(pair, stride8);
    }
    for (; g + 2 <= groups; g += 2) {
        const __m256i pass = nearer(pair, cells + 4 * g);
        if (!_mm256_testz_si256(pass, pass)) break;
        pair = _mm256_add_epi32(pair, stride2);
    }
    __m128i lanes = _mm256_castsi256_si128(pair);
    for (; g < groups; ++g) {
        const __m128i pass = _mm_cmpgt_epi32(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 4 * g)), lanes);
        if (_mm_movemask_epi8(pass) != 0) break;
        lanes = _mm_add_epi32(lanes, stride);
    }
    depth = lanes;
    return g;
}
