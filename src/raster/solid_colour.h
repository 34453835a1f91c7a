// The colour rule of the flat modes: every drawn pixel is the face colour with its top byte
// forced to 0xFF, in groups and single pixels alike.
#pragma once

#include <cstdint>

#include "raster/simd_helpers.h"

struct SolidColour {
    std::uint32_t color;

    std::uint32_t pixel(const auto& /*values*/) const { return color | 0xFF000000u; }
    __m128i pixels(const auto& /*lanes*/) const { return same_lanes(color | 0xFF000000u); }
};
