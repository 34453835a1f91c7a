/*
 * Precomputes the slope word of each map cell; wrapped neighbours spare the borders a special
 * case.
 */
#include "raster/modes/height_slopes.h"

void fill_height_slopes(const std::uint8_t* height_map, std::uint32_t* slopes) {
    for (std::uint32_t cell = 0; cell < map_pixels; ++cell) {
        slopes[cell] = height_slopes_at(height_map, cell);
    }
}
