#include "scene/vector_ops.h"

#include <cmath>

Vector3 vec_sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Products and differences are formed in double; only the stored components are rounded.
Vector3 vec_cross(const Vector3& a, const Vector3& b) {
    const double ax = a.x, ay = a.y, az = a.z;
    const double bx = b.x, by = b.y, bz = b.z;
    return {static_cast<float>(ay * bz - az * by), static_cast<float>(az * bx - ax * bz),
            static_cast<float>(ax * by - ay * bx)};
}

void vec_normalise(Vector3& v) {
    const double x = v.x, y = v.y, z = v.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0) {
        v = {0.0f, 0.0f, 0.0f};
        return;
    }
    v = {static_cast<float>(x / length), static_cast<float>(y / length),
         static_cast<float>(z / length)};
}

// Kept in double: the light maps compare it against 0 and 1 exactly.
double vec_dot(const Vector3& a, const Vector3& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}
