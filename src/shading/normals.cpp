// Face normals by the right-hand rule, and vertex normals as the average of their faces.
#include <algorithm>
#include <vector>

#include "scene/scene_store.h"
#include "scene/vector_ops.h"
#include "shading/normals.h"

void compute_face_normals(SceneStore& store) {
    for (std::uint32_t f = 0; f < store.face_count; ++f) {
        const Face& face = store.faces[f];
        const Vector3& a = store.model_vertices[face.a];
        const Vector3& b = store.model_vertices[face.b];
        const Vector3& c = store.model_vertices[face.c];
        // The second edge runs from B to C, not from A to C.
        Vector3 normal = vec_cross(vec_sub(b, a), vec_sub(c, b));
        vec_normalise(normal);
        store.face_normals[f] = normal;
    }
}

// One walk over the faces in stored order gives every vertex the same single-precision sums,
// added in the same order, as testing each vertex against every face.
void compute_vertex_normals(SceneStore& store) {
    const std::uint32_t vertex_count = store.vertex_count;
    Vector3* sums = store.vertex_normals;
    std::fill(sums, sums + vertex_count, Vector3{0.0f, 0.0f, 0.0f});
    // A vertex lies in at most face_count (65,535) faces.
    std::vector<std::uint16_t> face_counts(vertex_count, 0);

    for (std::uint32_t f = 0; f < store.face_count; ++f) {
        const Face& face = store.faces[f];
        const Vector3& normal = store.face_normals[f];
        const std::uint16_t corners[3] = {face.a, face.b, face.c};
        for (int i = 0; i < 3; ++i) {
            const std::uint16_t v = corners[i];
            // A face counts once for a vertex it names twice; an index past the mesh belongs
            // to no vertex.
            const bool repeated = (i > 0 && v == corners[0]) || (i > 1 && v == corners[1]);
            if (repeated || v >= vertex_count) {
                continue;
            }
            sums[v].x += normal.x;
            sums[v].y += normal.y;
            sums[v].z += normal.z;
            ++face_counts[v];
        }
    }

    for (std::uint32_t v = 0; v < vertex_count; ++v) {
        // A vertex in no face keeps the zero sum rather than 0 / 0.
        if (face_counts[v] == 0) {
            continue;
        }
        const float k = face_counts[v];
        sums[v] = {sums[v].x / k, sums[v].y / k, sums[v].z / k};
        vec_normalise(sums[v]);
    }
}
