// The colour rule of shaded lines: depth, blue, green and red run together in 24.8 and the
// pixel takes their integer parts with a top byte of 0. The SSE2 shader is the one that draws;
// the plain shader follows the per-pixel rule lane by lane and checks it.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "raster/depth_line_stepping.h"
#include "raster/fixed_point.h"
#include "raster/gouraud_corner.h"

class GouraudLineVectorShader {
public:
    void begin(const GouraudCorner& s, const GouraudCorner& e, std::int32_t n) {
        running_ = _mm_setr_epi32(to_fixed(s.z), to_fixed(s.blue), to_fixed(s.green),
                                  to_fixed(s.red));
        step_ = _mm_setr_epi32(line_attribute_step(s.z, e.z, n),
                               line_attribute_step(s.blue, e.blue, n),
                               line_attribute_step(s.green, e.green, n),
                               line_attribute_step(s.red, e.red, n));
    }
    std::int32_t depth() const { return _mm_cvtsi128_si32(running_); }
    std::uint32_t pixel() const {
        // Rotate (depth, blue, green, red) to (blue, green, red, depth) so that the packs
        // leave blue in the low byte; the depth byte lands on top and is masked off.
        const __m128i rotated = _mm_shuffle_epi32(running_, _MM_SHUFFLE(0, 3, 2, 1));
        const __m128i channels = _mm_srai_epi32(rotated, fixed_shift);
        const __m128i words = _mm_packs_epi32(channels, channels);
        const __m128i bytes = _mm_packus_epi16(words, words);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu;
    }
    void advance() { running_ = _mm_add_epi32(running_, step_); }

private:
    __m128i running_ = _mm_setzero_si128();
    __m128i step_ = _mm_setzero_si128();
};

class GouraudLinePlainShader {
public:
    void begin(const GouraudCorner& s, const GouraudCorner& e, std::int32_t n) {
        z_ = to_fixed(s.z);
        blue_ = to_fixed(s.blue);
        green_ = to_fixed(s.green);
        red_ = to_fixed(s.red);
        dz_ = line_attribute_step(s.z, e.z, n);
        dblue_ = line_attribute_step(s.blue, e.blue, n);
        dgreen_ = line_attribute_step(s.green, e.green, n);
        dred_ = line_attribute_step(s.red, e.red, n);
    }
    std::int32_t depth() const { return z_; }
    std::uint32_t pixel() const {
        return static_cast<std::uint32_t>(fixed_floor(blue_)) |
               static_cast<std::uint32_t>(fixed_floor(green_)) << 8 |
               static_cast<std::uint32_t>(fixed_floor(red_)) << 16;
    }
    void advance() {
        z_ = wrap_add(z_, dz_);
        blue_ = wrap_add(blue_, dblue_);
        green_ = wrap_add(green_, dgreen_);
        red_ = wrap_add(red_, dred_);
    }

private:
    std::int32_t z_ = 0, blue_ = 0, green_ = 0, red_ = 0;
    std::int32_t dz_ = 0, dblue_ = 0, dgreen_ = 0, dred_ = 0;
};
