// The AVX2 reads of the maps of a group of four pixels, for the files built for AVX2 alone: one
// gather where the SSE2 form reads the four cells one by one; and the byte product of two
// groups in one 256-bit multiply. Inside an unnamed namespace, so
// that no copy of them ever leaves the file that includes them.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "raster/modes/bump_triangle.h"

namespace {

// The four map cells at the flat indices of the lanes (each 0 to 262,143): gather_texels.
[[gnu::always_inline]] inline __m128i gathered_cells(const std::uint32_t* map, __m128i indices) {
    return _mm_i32gather_epi32(reinterpret_cast<const int*>(map), indices, 4);
}

// bumped_lights_of_lanes at the cells of the lanes: a lane off the light map reads no light
// cell and is 0.
[[gnu::always_inline]] inline __m128i gathered_bumped_lights(const std::uint32_t* height_slopes,
                                                            const std::uint32_t* light_map,
                                                            __m128i cells, __m128i nu,
                                                            __m128i nv) {
    const LightCells light = bumped_light_cells(gathered_cells(height_slopes, cells), nu, nv);
    return _mm_mask_i32gather_epi32(_mm_setzero_si128(), reinterpret_cast<const int*>(light_map),
                                    light.cells, light.inside, 4);
}

// multiply_bytes: all 16 bytes widened to 16-bit lanes of one vector, multiplied, shifted and
// packed back, the same arithmetic byte by byte.
[[gnu::always_inline]] inline __m128i multiplied_bytes(__m128i a, __m128i b) {
    const __m256i products = _mm256_srli_epi16(
        _mm256_mullo_epi16(_mm256_cvtepu8_epi16(a), _mm256_cvtepu8_epi16(b)), 8);
    return _mm_packus_epi16(_mm256_castsi256_si128(products),
                            _mm256_extracti128_si256(products, 1));
}

}  // namespace
