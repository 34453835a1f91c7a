/*
 * Checks the two steps that give a mesh its normals: compute_face_normals turns the corners of
 * each face into a unit normal, and compute_vertex_normals averages those normals around each
 * vertex. The second step reads store->face_normals, so a test either runs the first step before
 * it or fills that array by hand. Both steps take their ranges from vertex_count and face_count,
 * which are set beforehand. The last test compares the vertex normals with a slow reference, bit
 * for bit, on random meshes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "scene/scene_store.h"
#include "scene/vector_ops.h"
#include "shading/normals.h"
#include "support/random_mesh.h"

namespace {

constexpr float half_root_two = 0.70710678118654752f;

// Exact comparison; it takes 0 and -0 as equal, but a NaN always fails.
void expect_vector_eq(const Vector3& actual, const Vector3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// The vertex normals exactly as defined: every vertex tested against every face, in order.
void reference_vertex_normals(const SceneStore& store, std::vector<Vector3>& out) {
    out.assign(store.vertex_count, Vector3{0, 0, 0});
    for (std::uint32_t v = 0; v < store.vertex_count; ++v) {
        Vector3 sum = {0, 0, 0};
        int k = 0;
        for (std::uint32_t f = 0; f < store.face_count; ++f) {
            const Face& face = store.faces[f];
            // One condition covers all three corners, so a face that names v twice still adds its
            // normal and raises k only once.
            if (face.a == v || face.b == v || face.c == v) {
                sum.x += store.face_normals[f].x;
                sum.y += store.face_normals[f].y;
                sum.z += store.face_normals[f].z;
                ++k;
            }
        }
        // A vertex in no face keeps the zero sum; dividing by k = 0 would make it NaN. The
        // division comes before vec_normalise because its rounding can show in the last bits of
        // the result.
        if (k > 0) {
            sum = {sum.x / k, sum.y / k, sum.z / k};
            vec_normalise(sum);
        }
        out[v] = sum;
    }
}

}  // namespace

TEST(FaceNormals, FollowTheRightHandRuleOverTheStoredOrder) {
    struct Case {
        Vector3 a, b, c;
        Vector3 expected;
    };
    // The normal is the cross product of the edges from a, made unit length. In the third case (2,
    // 0, 0) x (0, 0, 3) = (0, -6, 0) gives (0, -1, 0); in the fourth (1, 0, 0) x (1, 1, 1) = (0,
    // -1, 1) gives the two half roots.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 0}, {2, 0, 0}, {0, 0, 3}, {0, -1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, -half_root_two, half_root_two}},
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},  // zero area
    };
    auto store = make_scene_store();
    std::uint16_t face = 0;
    for (const Case& c : cases) {
        // Each face gets three vertices of its own: face 2 uses 6, 7 and 8. No case can disturb
        // another.
        const auto first = static_cast<std::uint16_t>(face * 3);
        store->model_vertices[first] = c.a;
        store->model_vertices[first + 1] = c.b;
        store->model_vertices[first + 2] = c.c;
        store->faces[face++] = {first, static_cast<std::uint16_t>(first + 1),
                                static_cast<std::uint16_t>(first + 2)};
    }
    store->vertex_count = static_cast<std::uint16_t>(face * 3);
    store->face_count = face;
    compute_face_normals(*store);
    for (std::uint16_t f = 0; f < face; ++f) {
        SCOPED_TRACE(f);
        expect_vector_eq(store->face_normals[f], cases[f].expected);
    }
}

TEST(VertexNormals, AverageTheFacesAroundAVertex) {
    // Face 0 has the normal (0, 0, 1), face 1 the normal (1, 0, 0); vertices 0 and 2 are in both.
    auto store = make_scene_store();
    const Vector3 vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::copy(std::begin(vertices), std::end(vertices), store->model_vertices);
    store->faces[0] = {0, 1, 2};
    store->faces[1] = {0, 2, 3};
    store->vertex_count = 4;
    store->face_count = 2;
    compute_face_normals(*store);
    compute_vertex_normals(*store);
    // The mean of (0, 0, 1) and (1, 0, 0) is (0.5, 0, 0.5), which has unit length only after
    // normalising. Vertices 1 and 3 are in one face each and take its normal unchanged.
    expect_vector_eq(store->vertex_normals[0], {half_root_two, 0, half_root_two});
    expect_vector_eq(store->vertex_normals[1], {0, 0, 1});
    expect_vector_eq(store->vertex_normals[2], {half_root_two, 0, half_root_two});
    expect_vector_eq(store->vertex_normals[3], {1, 0, 0});
}

TEST(VertexNormals, AFaceNamingAVertexTwiceAddsOnce) {
    // Counted twice, vertex 0 would lean to (2, 0, 1) instead of (1, 0, 1).
    auto store = make_scene_store();
    store->faces[0] = {0, 0, 1};
    store->faces[1] = {0, 2, 3};
    // The normals are written directly and compute_face_normals is not run: face 0 repeats a
    // corner, so its zero area would give no normal to count.
    store->face_normals[0] = {1, 0, 0};
    store->face_normals[1] = {0, 0, 1};
    store->vertex_count = 4;
    store->face_count = 2;
    compute_vertex_normals(*store);
    expect_vector_eq(store->vertex_normals[0], {half_root_two, 0, half_root_two});
}

TEST(VertexNormals, AVertexInNoFaceIsZero) {
    auto store = make_scene_store();
    store->faces[0] = {0, 1, 2};
    store->face_normals[0] = {0, 0, 1};
    // A leftover value that the pass must replace with zero, although no face names vertex 3.
    store->vertex_normals[3] = {5, 5, 5};
    store->vertex_count = 4;
    store->face_count = 1;
    compute_vertex_normals(*store);
    expect_vector_eq(store->vertex_normals[3], {0, 0, 0});
    expect_vector_eq(store->vertex_normals[2], {0, 0, 1});
}

TEST(VertexNormals, OnePassMatchesTheFaceByVertexReferenceBitForBit) {
    struct Shape {
        std::uint16_t vertices;
        std::uint16_t faces;
    };
    // Few vertices in many faces make long sums, where the order of additions shows.
    const Shape shapes[] = {{500, 4000}, {40, 6000}, {3, 50}};
    // The fixed seed makes the meshes repeatable; the shapes share one generator, so reordering
    // them changes the meshes.
    std::mt19937 random(12345);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.vertices);
        auto store = make_scene_store();
        fill_random_mesh(*store, shape.vertices, shape.faces, random);
        // Every tenth face repeats a corner, every fiftieth names a vertex past the mesh.
        for (std::uint16_t f = 0; f < shape.faces; ++f) {
            Face& face = store->faces[f];
            // The two changes never meet in one face: f % 50 == 7 implies f % 10 == 7, not 3.
            if (f % 10 == 3) {
                face.c = face.a;
            }
            if (f % 50 == 7) {
                // Such a face still counts for its other two corners, in the reference as well.
                face.b = static_cast<std::uint16_t>(shape.vertices + 2);
            }
        }
        compute_face_normals(*store);
        std::vector<Vector3> expected;
        reference_vertex_normals(*store, expected);
        // A marker in the slot that the out-of-range faces name; adding to it, clearing it or
        // normalising it would change the 9.
        store->vertex_normals[shape.vertices + 2] = {9, 9, 9};
        compute_vertex_normals(*store);
        for (std::uint16_t v = 0; v < shape.vertices; ++v) {
            // Comparing bit patterns also tells 0 from -0, which a float comparison would not.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(store->vertex_normals[v].x),
                      std::bit_cast<std::uint32_t>(expected[v].x)) << "vertex " << v;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(store->vertex_normals[v].y),
                      std::bit_cast<std::uint32_t>(expected[v].y)) << "vertex " << v;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(store->vertex_normals[v].z),
                      std::bit_cast<std::uint32_t>(expected[v].z)) << "vertex " << v;
        }
        // Only the mesh's own vertices are written.
        EXPECT_EQ(store->vertex_normals[shape.vertices + 2].x, 9.0f);
    }
}
