// The byte products of a group of four pixel pairs in one 256-bit multiply, for the files built
// for AVX2 alone. Inside an unnamed namespace, so that no copy of it ever leaves the file that
// includes it.
#pragma once

#include <immintrin.h>

namespace {

// multiply_bytes with all 16 bytes of each group widened to 16-bit lanes of one vector,
// multiplied, shifted and packed back with saturation: the same arithmetic byte by byte.
struct WideByteProducts {
    [[gnu::always_inline]] static __m128i of(__m128i a, __m128i b) {
        const __m256i products = _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_cvtepu8_epi16(a), _mm256_cvtepu8_epi16(b)), 8);
        return _mm_packus_epi16(_mm256_castsi256_si128(products),
                                _mm256_extracti128_si256(products, 1));
    }
};

}  // namespace
