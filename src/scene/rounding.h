// Conversions of computed values to integers, all to nearest with halves to even: the
// processor's conversion under its default rounding mode, which nothing here changes.
#pragma once

#include <emmintrin.h>

#include <cstdint>

// The nearest 32-bit integer; NaN and values beyond the 32-bit range give -2^31.
inline std::int32_t round_to_int32(double value) { return _mm_cvtsd_si32(_mm_set_sd(value)); }
inline std::int32_t round_to_int32(float value) { return _mm_cvtss_si32(_mm_set_ss(value)); }

// The nearest 16-bit integer; NaN and anything that rounds outside -32,768 to 32,767 give
// -32,768 (not the low 16 bits), which the rasterizers reject or clip.
inline std::int16_t round_to_int16(double value) {
    const std::int32_t rounded = round_to_int32(value);
    return rounded < -32768 || rounded > 32767 ? std::int16_t{-32768}
                                               : static_cast<std::int16_t>(rounded);
}
