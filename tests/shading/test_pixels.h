// Pixel words for expected colours: blue in bits 0-7, green 8-15, red 16-23.
#pragma once

#include <cstdint>

constexpr std::uint32_t pixel(std::uint32_t blue, std::uint32_t green, std::uint32_t red) {
    return blue | (green << 8) | (red << 16);
}

constexpr std::uint32_t spot_top_byte = 0xFF000000u;
