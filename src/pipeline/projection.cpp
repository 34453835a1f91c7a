// Projection of rotated vertices to screen positions and depths.
#include "pipeline/projection.h"

#include "scene/rounding.h"
#include "scene/scene_store.h"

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
