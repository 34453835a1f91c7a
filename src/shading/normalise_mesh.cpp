// Centring a mesh on the origin and scaling it to the unit cube, in single precision.
#include <algorithm>
#include <cmath>

#include "scene/reciprocal_estimate.h"
#include "shading/normals.h"

namespace {

// Centres one axis and returns the largest centred coordinate on it, at least `largest`.
float centre_axis(Vector3* vertices, std::uint32_t count, float Vector3::*axis, float largest) {
    float hi = vertices[0].*axis;
    float lo = hi;
    for (std::uint32_t i = 1; i < count; ++i) {
        hi = std::max(hi, vertices[i].*axis);
        lo = std::min(lo, vertices[i].*axis);
    }
    const float centre = (hi + lo) / 2.0f;
    for (std::uint32_t i = 0; i < count; ++i) {
        vertices[i].*axis -= centre;
        largest = std::max(largest, vertices[i].*axis);
    }
    return largest;
}

}  // namespace

void normalise_mesh(Vector3* vertices, std::uint32_t count) {
    if (count == 0) {
        return;
    }
    // The largest half-extent is carried across the axes, never reset between them.
    float largest = 0.0f;
    largest = centre_axis(vertices, count, &Vector3::x, largest);
    largest = centre_axis(vertices, count, &Vector3::y, largest);
    largest = centre_axis(vertices, count, &Vector3::z, largest);
    const float scale = reciprocal_estimate(largest);
    // A mesh of one position (largest 0, or too small for the estimate) has no size to scale
    // to; the infinite estimate would turn its centred zeros into NaNs, so it stays centred.
    if (std::isinf(scale)) {
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        vertices[i].x *= scale;
        vertices[i].y *= scale;
        vertices[i].z *= scale;
    }
}
