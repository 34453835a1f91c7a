// Rotation about a line through the origin, the building block of both solid generators.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct RotationMatrix {
    float row[3][3];
};

// The rotation about the unit axis u by the angle whose cosine is cv and sine is sv. A zero
// axis gives cv times the identity.
RotationMatrix axis_rotation_matrix(const Vector3& u, float cv, float sv);

// destination[i] = (x row 0 + y row 1) + z row 2 of source[i], in single precision.
void transform_points(const RotationMatrix& m, const Vector3* source, std::uint32_t count,
                      Vector3* destination);

// The 16 angle steps of a full turn. Step k stands for theta_k = k x 2 pi / 16; the
// generators rotate by pi/2 - theta_k, so the cosine they pass is sin theta_k.
struct StepRotation {
    float cv;
    float sv;
};
StepRotation step_rotation(int k);
