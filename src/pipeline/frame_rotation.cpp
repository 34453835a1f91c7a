// Rotation of the mesh for one frame.
#include "pipeline/frame_rotation.h"

#include "scene/bit_cast.h"
#include "scene/scene_store.h"
#include "scene/wide_maths.h"

namespace {

// cos and sin of 10 degrees as stored singles: the logo keeps a fixed tilt.
constexpr std::uint32_t logo_tilt_cos_bits = 0x3F7C1C5C;
constexpr std::uint32_t logo_tilt_sin_bits = 0x3E31D0D4;

// cos and sin are taken in extended precision and rounded once to single.
void cos_sin(double angle, float& cos_out, float& sin_out) {
    cos_out = static_cast<float>(wide_cos(angle));
    sin_out = static_cast<float>(wide_sin(angle));
}

}  // namespace

FrameRotation frame_rotation(std::uint32_t frame_counter, ObjectSource object_source) {
    // The counter times the single-precision step is exact in double; rounding it to single
    // first would shift the angle of most frames.
    const double a = static_cast<double>(frame_counter) * static_cast<double>(rotation_step);
    FrameRotation rotation{};
    cos_sin(a, rotation.cos_a, rotation.sin_a);
    if (object_source == ObjectSource::logo) {
        rotation.cos_b = bits_as<float>(logo_tilt_cos_bits);
        rotation.sin_b = bits_as<float>(logo_tilt_sin_bits);
    } else {
        cos_sin(2.0 * a, rotation.cos_b, rotation.sin_b);
    }
    return rotation;
}

Vector3 rotate_vector(const Vector3& v, const FrameRotation& r) {
    // Each line is formed in double from single operands and rounded to single when stored;
    // z1 enters the spin as the stored single, not as the wider intermediate.
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    const float y1 = static_cast<float>(y * r.cos_b + z * r.sin_b);
    const float z1 = static_cast<float>(z * r.cos_b - y * r.sin_b);
    const double z1_wide = z1;
    const float x2 = static_cast<float>(x * r.cos_a - z1_wide * r.sin_a);
    const float z2 = static_cast<float>(x * r.sin_a + z1_wide * r.cos_a);
    return {x2, y1, z2};
}

void rotate_vectors(const Vector3* in, Vector3* out, std::uint32_t count,
                    const FrameRotation& rotation) {
    for (std::uint32_t i = 0; i < count; ++i) {
        out[i] = rotate_vector(in[i], rotation);
    }
}
