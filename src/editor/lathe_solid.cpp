/*
 * Sweeps the three sampled curves around the axis, 16 copies each, and joins neighbouring copies
 * with triangles. Sample j of copy k of curve n is vertex 256n + 16k + j, and lathe_faces relies
 * on that layout. The finished arrays then replace the model.
 */
#include "editor/axis_rotation.h"
#include "editor/solid_output.h"
#include "editor/solids.h"
#include "scene/scene_store.h"
#include "scene/vector_ops.h"

namespace {

constexpr int samples_per_curve = 16;
constexpr int copies = 16;
constexpr int vertices_per_curve = samples_per_curve * copies;  // 256

// Faces between neighbouring copies, then the strip that closes copy 15 onto copy 0.
Face* lathe_faces(int curve, Face* out) {
    const int base = curve * vertices_per_curve;
    for (int k = 0; k < copies - 1; ++k) {
        for (int j = 0; j < samples_per_curve - 1; ++j) {
            // Curve 1, k = 2, j = 3 gives v = 256 + 32 + 3 = 291, with faces (291, 307, 292) and
            // (292, 307, 308).
            const int v = base + samples_per_curve * k + j;
            *out++ = face(v, v + 16, v + 1);
            *out++ = face(v + 1, v + 16, v + 17);
        }
    }
    for (int j = 0; j < samples_per_curve - 1; ++j) {
        const int a = base + j;
        const int b = base + 240 + j;
        *out++ = face(a, a + 1, b);
        *out++ = face(b, a + 1, b + 1);
    }
    return out;
}

}  // namespace

void make_lathe_solid(SceneStore& store) {
    Vector3 u = vec_sub(store.axis_end, store.axis_start);
    vec_normalise(u);  // coinciding axis points leave it zero: a degenerate, finite mesh
    for (int n = 0; n < 3; ++n) {
        for (int k = 0; k < copies; ++k) {
            // Copy 0 gets cosine 0 and sine 1, a quarter turn; copy 4, with a cosine near 1, lies
            // about where the curve was drawn.
            const StepRotation r = step_rotation(k);
            transform_points(axis_rotation_matrix(u, r.cv, r.sv),
                             store.curve_points + samples_per_curve * n, samples_per_curve,
                             store.solid_vertices + vertices_per_curve * n + samples_per_curve * k);
        }
    }
    Face* out = store.solid_faces;
    for (int n = 0; n < 3; ++n) out = lathe_faces(n, out);
    replace_model_with_solid(store, lathe_vertex_count, lathe_face_count);
}
