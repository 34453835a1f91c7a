#include <cmath>

#include "editor/axis_rotation.h"
#include "editor/solid_output.h"
#include "editor/solids.h"
#include "scene/scene_store.h"
#include "scene/vector_ops.h"

namespace {

constexpr int ring_points = 16;
constexpr int ring_count = 45;  // one per sample that has a next sample
constexpr int vertices_per_curve = 256;

float axis_length(const SceneStore& store) {
    using Wide = long double;
    const Wide dx = Wide{store.axis_end.x} - store.axis_start.x;
    const Wide dy = Wide{store.axis_end.y} - store.axis_start.y;
    const Wide dz = Wide{store.axis_end.z} - store.axis_start.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// A circle of radius l around the midpoint of p and q, perpendicular to q - p.
void make_ring(const Vector3& p, const Vector3& q, float l, Vector3* ring) {
    Vector3 t = vec_sub(q, p);
    vec_normalise(t);
    using Wide = long double;
    const auto half_way = [](float from, float to) {
        return static_cast<float>((Wide{from} + Wide{to}) / 2.0L - Wide{from});
    };
    const Vector3 h = {half_way(p.x, q.x), half_way(p.y, q.y), l};
    for (int m = 0; m < ring_points; ++m) {
        const StepRotation r = step_rotation(m + 1);
        Vector3 point;
        transform_points(axis_rotation_matrix(t, r.cv, r.sv), &h, 1, &point);
        ring[m] = {point.x + p.x, point.y + p.y, point.z};
    }
}

// Curve n joins 14 - n rings: a curve's last ring, and curve 1's ring 14, close no strip.
Face* tube_faces(int curve, Face* out) {
    const int joined = 14 - curve;
    const int base = curve * vertices_per_curve;
    for (int r = 0; r < joined; ++r) {
        for (int m = 0; m < ring_points - 1; ++m) {
            const int v = base + ring_points * r + m;
            *out++ = face(v, v + 1, v + 16);
            *out++ = face(v + 16, v + 17, v + 1);
        }
    }
    for (int r = 0; r < joined; ++r) {
        const int v = base + ring_points * r;
        *out++ = face(v, v + 15, v + 16);
        *out++ = face(v + 15, v + 16, v + 31);
    }
    return out;
}

}  // namespace

void make_tube_solid(SceneStore& store) {
    const float l = axis_length(store);
    // Ring i runs from sample i to sample i + 1, across from one curve into the next at 15, 31.
    for (int i = 0; i < ring_count; ++i) {
        make_ring(store.curve_points[i], store.curve_points[i + 1], l,
                  store.solid_vertices + ring_points * i);
    }
    Face* out = store.solid_faces;
    for (int n = 0; n < 3; ++n) out = tube_faces(n, out);
    replace_model_with_solid(store, tube_vertex_count, tube_face_count);
}
