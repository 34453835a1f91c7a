// The spin and tilt of one frame and the rotation of vertices and normals by them.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"
#include "scene/settings.h"

// Single-precision cosines and sines of the spin a and the tilt b.
struct FrameRotation {
    float cos_a;
    float sin_a;
    float cos_b;
    float sin_b;
};

// a = frame_counter x rotation_step; b = 2a, or the fixed 10-degree tilt for the logo object
// source.
FrameRotation frame_rotation(std::uint32_t frame_counter, ObjectSource object_source);

// About the x axis by b, then about the y axis by a.
Vector3 rotate_vector(const Vector3& v, const FrameRotation& rotation);

void rotate_vectors(const Vector3* in, Vector3* out, std::uint32_t count,
                    const FrameRotation& rotation);
