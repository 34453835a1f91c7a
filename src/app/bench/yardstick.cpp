#include "app/bench/yardstick.h"

#include <algorithm>
#include <chrono>

#include "raster/scan/fixed_point.h"
#include "raster/scan/simd_helpers.h"
#include "scene/scene_store.h"

double time_yardstick(SceneStore& store, int passes) {
    std::fill_n(store.depth_buffer, view_pixels, depth_clear_fixed);
    const __m128i pixels = _mm_set1_epi32(0x00808080);
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 1; pass <= passes; ++pass) {
        // Each pass nearer than the one before, so every lane passes.
        const __m128i candidate = _mm_set1_epi32(depth_clear_fixed - pass);
        for (int i = 0; i < view_pixels; i += 4) {
            const __m128i nearer = nearer_lanes(candidate, store.depth_buffer + i);
            if (any_lane(nearer)) {
                masked_store(store.color_buffer + i, pixels, nearer);
                masked_store(store.depth_buffer + i, candidate, nearer);
            }
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::milli>(elapsed).count() / passes;
}
