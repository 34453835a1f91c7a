// Pixel sets of small line images, for comparing drawn lines with listed pixels.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

// Every pixel of a width x height image that differs from background.
inline PixelSet pixels_differing(const std::uint32_t* image, int width, int height,
                                 std::uint32_t background) {
    PixelSet pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (image[y * width + x] != background) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}
