// The few SSE2 operations the four-pixel span loops are built from, so that a loop reads like
// its one-pixel twin: lane ramps, the depth masks, the masked store and the pixel packing.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "raster/fixed_point.h"

inline __m128i load_lanes(const void* cells) {
    return _mm_loadu_si128(static_cast<const __m128i*>(cells));
}

inline __m128i add_lanes(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
inline __m128 add_lanes(__m128 a, __m128 b) { return _mm_add_ps(a, b); }

inline void store_lanes(std::int32_t* cells, __m128i lanes) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), lanes);
}
inline void store_lanes(float* cells, __m128 lanes) { _mm_storeu_ps(cells, lanes); }

// Lanes start, start + step, start + 2 step, start + 3 step, wrapping like the pixel loop.
inline __m128i lane_ramp(std::int32_t start, std::int32_t step) {
    return _mm_setr_epi32(start, wrap_add(start, step), wrap_add(start, wrap_mul(step, 2)),
                          wrap_add(start, wrap_mul(step, 3)));
}

// Lane k is start + k x step, the product rounded to single precision before the sum.
inline __m128 lane_ramp(float start, float step) {
    return _mm_add_ps(_mm_set1_ps(start), _mm_mul_ps(_mm_set1_ps(step), _mm_setr_ps(0, 1, 2, 3)));
}

// The growth of every lane from one group of four pixels to the next.
inline __m128i four_steps(std::int32_t step) { return _mm_set1_epi32(wrap_mul(step, 4)); }
inline __m128 four_steps(float step) { return _mm_set1_ps(step * 4.0f); }

// All ones in every lane whose candidate depth is strictly nearer than the stored one.
inline __m128i nearer_lanes(__m128i candidate, const std::int32_t* stored) {
    return _mm_cmpgt_epi32(load_lanes(stored), candidate);
}

inline __m128i nearer_lanes(__m128 candidate, const float* stored) {
    return _mm_castps_si128(_mm_cmplt_ps(candidate, _mm_loadu_ps(stored)));
}

inline bool any_lane(__m128i mask) { return _mm_movemask_epi8(mask) != 0; }

// Writes the lanes of values whose mask is all ones to the 16 bytes at cells; the other lanes
// keep their memory. Load, blend and store of the whole 16 bytes leaves the same memory as the
// byte-masked store (_mm_maskmoveu_si128), since one thread owns the buffers, and is far
// faster: a depth-tested pass over the 540,000 pixels takes 0.14 ms with it against 19.7 ms
// with the byte-masked store when every lane passes, and 0.14 ms against 24.7 ms when
// alternate lanes pass (the byte-masked store writes around the cache).
inline void masked_store(void* cells, __m128i values, __m128i mask) {
    __m128i* target = static_cast<__m128i*>(cells);
    const __m128i kept = _mm_andnot_si128(mask, _mm_loadu_si128(target));
    _mm_storeu_si128(target, _mm_or_si128(kept, _mm_and_si128(mask, values)));
}

inline void masked_store(void* cells, __m128 values, __m128i mask) {
    masked_store(cells, _mm_castps_si128(values), mask);
}

// Four pixels from the integer parts of four blue, green and red lanes: each channel is
// narrowed with saturation (below 0 gives 0, above 255 gives 255) and the top byte is 0xFF.
inline __m128i pack_pixels(__m128i blue, __m128i green, __m128i red) {
    const __m128i blue_green = _mm_packs_epi32(blue, green);
    const __m128i red_top = _mm_packs_epi32(red, _mm_set1_epi32(0xFF));
    // Bytes b0 b1 b2 b3 g0 g1 g2 g3 r0 r1 r2 r3 ff ff ff ff.
    const __m128i planes = _mm_packus_epi16(blue_green, red_top);
    const __m128i blue_with_green = _mm_unpacklo_epi8(planes, _mm_srli_si128(planes, 4));
    const __m128i red_with_top = _mm_unpacklo_epi8(_mm_srli_si128(planes, 8),
                                                   _mm_srli_si128(planes, 12));
    return _mm_unpacklo_epi16(blue_with_green, red_with_top);
}
