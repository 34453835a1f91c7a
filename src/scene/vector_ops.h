// The small vector operations shared by normals, lights and the solid generators.
#pragma once

#include "scene/scene_types.h"

Vector3 vec_sub(const Vector3& a, const Vector3& b);
Vector3 vec_cross(const Vector3& a, const Vector3& b);
// To unit length; a zero vector stays zero.
void vec_normalise(Vector3& v);
double vec_dot(const Vector3& a, const Vector3& b);
