/*
 * Ties the committed sample file to the code that generates it, byte for byte, and checks that it
 * loads with the right counts. The surface tests work on a freshly built knot, so they speak for
 * the file only as long as the byte comparison holds.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "model/builtin_objects.h"
#include "model/export_sample.h"
#include "model/model_writers.h"
#include "model/read_3ds.h"
#include "scene/scene_store.h"
#include "support/file_contents.h"

namespace {

// The macro must expand to a string literal, as it is joined to the path at compile time.
const char* const sample_path = QUORAVEL_SOURCE_DIR "/samples/torus_knot.3ds";

std::vector<std::uint8_t> committed_sample() { return file_bytes(sample_path); }

TEST(SampleModel, TheCommittedFileIsTheGeneratedKnot) {
    const std::vector<std::uint8_t> committed = committed_sample();
    ASSERT_FALSE(committed.empty()) << sample_path << " is missing; run make_sample";
    auto store = make_scene_store();
    build_sample_torus_knot(*store);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both byte vectors.
    EXPECT_TRUE(build_3ds_file(*store) == committed)
        << sample_path << " differs from a fresh build; run make_sample";
}

TEST(SampleModel, TheCommittedFileLoadsToTheKnotsCounts) {
    auto store = make_scene_store();
    read_3ds(committed_sample(), *store);
    EXPECT_EQ(store->vertex_count, 3072);
    EXPECT_EQ(store->face_count, 6144);
}

// Sums a · (b x c) / 6, the signed volume of the tetrahedron each face forms with the origin.
// Faces counter-clockwise from outside give a positive total on a closed surface: (1,0,0),
// (0,1,0), (0,0,1) alone adds 1/6.
double signed_volume(const SceneStore& store) {
    double volume = 0;
    for (std::uint32_t f = 0; f < store.face_count; ++f) {
        const Vector3& a = store.model_vertices[store.faces[f].a];
        const Vector3& b = store.model_vertices[store.faces[f].b];
        const Vector3& c = store.model_vertices[store.faces[f].c];
        volume += (static_cast<double>(a.x) * (b.y * c.z - b.z * c.y) +
                   static_cast<double>(a.y) * (b.z * c.x - b.x * c.z) +
                   static_cast<double>(a.z) * (b.x * c.y - b.y * c.x)) /
                  6;
    }
    return volume;
}

TEST(SampleModel, IsAClosedSurfaceWithOneWinding) {
    auto store = make_scene_store();
    build_sample_torus_knot(*store);
    // Consistent winding: every directed edge occurs once and its reverse once.
    std::map<std::pair<int, int>, int> edges;
    for (std::uint32_t f = 0; f < store->face_count; ++f) {
        const Face& face = store->faces[f];
        ++edges[{face.a, face.b}];
        ++edges[{face.b, face.c}];
        ++edges[{face.c, face.a}];
    }
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << edge.first << "-" << edge.second;
        // A missing reverse means a hole or a flipped neighbour. count() is used because
        // operator[] would insert the edge during the loop.
        ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
    }
}

TEST(SampleModel, IsWoundLikeTheTetrahedron) {
    // The tetrahedron's right-hand normals point into it, so its signed volume is negative.
    auto tetrahedron = make_scene_store();
    load_tetrahedron_object(*tetrahedron);
    // Fixes the reference sign first; the volume here is -4/3.
    ASSERT_LT(signed_volume(*tetrahedron), 0);

    auto knot = make_scene_store();
    build_sample_torus_knot(*knot);
    EXPECT_LT(signed_volume(*knot), 0);
}

}  // namespace
