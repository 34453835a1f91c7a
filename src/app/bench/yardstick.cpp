#include "app/bench/yardstick.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "raster/scan/fixed_point.h"
#include "raster/scan/simd_helpers.h"
#include "scene/scene_store.h"

namespace {

double milliseconds_per_pass(std::chrono::steady_clock::duration elapsed, int passes) {
    return std::chrono::duration<double, std::milli>(elapsed).count() / passes;
}

}  // namespace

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
    return milliseconds_per_pass(std::chrono::steady_clock::now() - start, passes);
}

double time_compute_yardstick(int passes) {
    constexpr int steps_per_pass = 100'000;
    // The chain's end goes to an instruction the compiler cannot see into, so no step can be
    // left out; the shift keeps the chain from having a closed form.
    std::uint64_t value = static_cast<std::uint64_t>(passes);
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < passes * steps_per_pass; ++step) {
        value = value * 6364136223846793005u + 1442695040888963407u;
        value ^= value >> 29;
    }
    asm volatile("" : : "r"(value));
    return milliseconds_per_pass(std::chrono::steady_clock::now() - start, passes);
}
