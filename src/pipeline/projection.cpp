// Projection of rotated vertices to screen positions and depths.
#include "pipeline/projection.h"

#include "scene/scene_store.h"
#include "scene/sse2.h"

std::int16_t round_to_int16(double value) {
    // The conversion follows the default rounding mode, nearest with halves to even, and
    // gives 0x80000000 for NaN and for values beyond 32 bits, which the range test rejects.
    const std::int32_t rounded = _mm_cvtsd_si32(_mm_set_sd(value));
    if (rounded < -32768 || rounded > 32767) {
        return -32768;
    }
    return static_cast<std::int16_t>(rounded);
}

namespace {

// Product and sum in double from single inputs: the product is exact, the sum rounds once.
double scale_and_shift(float coordinate, float scale, double shift) {
    return static_cast<double>(coordinate) * static_cast<double>(scale) + shift;
}

}  // namespace

ScreenPoint project_screen(const Vector3& p, float scale) {
    return {round_to_int16(scale_and_shift(p.x, scale, screen_center_x)),
            round_to_int16(scale_and_shift(p.y, scale, screen_center_y))};
}

std::int16_t project_depth(const Vector3& p, float scale) {
    return round_to_int16(scale_and_shift(p.z, scale, depth_offset));
}

float project_float_depth(const Vector3& p, float scale) {
    return static_cast<float>(scale_and_shift(p.z, scale, depth_offset));
}
