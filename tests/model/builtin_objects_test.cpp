// The logo and the tetrahedron stored with the program.
#include "model/builtin_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "scene/scene_store.h"
#include "support/mesh_expectations.h"

namespace {

struct Extent {
    float min;
    float max;
};

Extent extent(const SceneStore& store, float Vector3::*axis) {
    Extent e{store.model_vertices[0].*axis, store.model_vertices[0].*axis};
    for (std::uint32_t i = 1; i < store.vertex_count; ++i) {
        e.min = std::min(e.min, store.model_vertices[i].*axis);
        e.max = std::max(e.max, store.model_vertices[i].*axis);
    }
    return e;
}

class BuiltinObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // A larger mesh before the load must leave nothing behind in the counts.
        store->vertex_count = 60'000;
        store->face_count = 60'000;
    }
    std::unique_ptr<SceneStore> store = make_scene_store();
};

TEST_F(BuiltinObjects, LogoHas76VerticesAnd108FacesWithinItsBounds) {
    load_logo_object(*store);
    ASSERT_EQ(store->vertex_count, 76);
    ASSERT_EQ(store->face_count, 108);
    expect_faces_name_read_vertices(*store);
    const Extent x = extent(*store, &Vector3::x), y = extent(*store, &Vector3::y), z = extent(*store, &Vector3::z);
    EXPECT_EQ(x.min, 50.0f);
    EXPECT_EQ(x.max, 380.0f);
    EXPECT_EQ(y.min, 100.0f);
    EXPECT_EQ(y.max, 350.0f);
    EXPECT_EQ(z.min, -125.0f);
    EXPECT_EQ(z.max, 150.0f);
    // x is the longest axis: half-extents 165, 125 and 137.5, so after normalisation y spans
    // about -0.758 to 0.758 and z about -0.833 to 0.833.
    EXPECT_NEAR((y.max - y.min) / (x.max - x.min), 0.758, 0.0005);
    EXPECT_NEAR((z.max - z.min) / (x.max - x.min), 0.833, 0.0005);
}

TEST_F(BuiltinObjects, LogoBackPlanesRepeatTheFrontOutlinesAtDepth20) {
    load_logo_object(*store);
    const std::pair<int, int> outlines[] = {{0, 26}, {14, 40}};  // heart, cross
    for (auto [front, back] : outlines) {
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(back + i);
            EXPECT_EQ(store->model_vertices[back + i].x, store->model_vertices[front + i].x);
            EXPECT_EQ(store->model_vertices[back + i].y, store->model_vertices[front + i].y);
            EXPECT_EQ(store->model_vertices[front + i].z, 0.0f);
            EXPECT_EQ(store->model_vertices[back + i].z, 20.0f);
        }
    }
}

TEST_F(BuiltinObjects, LogoSideWallsJoinTheOutlines) {
    load_logo_object(*store);
    // Heart wall, faces 44 to 67: for each outline edge i to j, (i, j, i + 26), (i + 26, j + 26, j).
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const int j = (i + 1) % 12;
        const Face& first = store->faces[44 + 2 * i];
        const Face& second = store->faces[45 + 2 * i];
        EXPECT_EQ(std::tuple(first.a, first.b, first.c), std::tuple(i, j, i + 26));
        EXPECT_EQ(std::tuple(second.a, second.b, second.c), std::tuple(i + 26, j + 26, j));
    }
    // Cross wall, faces 68 to 89: the edge from 22 to 23 has no wall, and the closing pair
    // from 25 back to 14 differs from the rule.
    std::set<std::pair<int, int>> walled;
    for (int f = 68; f < 90; ++f) {
        const Face& face = store->faces[f];
        if (face.a < 40 && face.b < 40) walled.insert({face.a, face.b});
    }
    EXPECT_EQ(walled.count({22, 23}), 0u);
    EXPECT_EQ(walled.count({25, 14}), 1u);
    const Face& last = store->faces[89];
    EXPECT_EQ(std::tuple(last.a, last.b, last.c), std::tuple(14, 51, 40));
}

TEST_F(BuiltinObjects, LogoIrregularEntriesAreAsStored) {
    load_logo_object(*store);
    struct Entry {
        int face;
        Face expected;
    };
    // The back cross is not the front cross shifted by 26, and the ring closes on itself.
    const Entry entries[] = {
        {36, {47, 48, 49}}, {40, {50, 42, 44}}, {42, {46, 50, 44}}, {43, {44, 45, 46}},
        {35, {38, 39, 28}}, {101, {63, 64, 52}}, {106, {68, 60, 74}}, {107, {69, 62, 75}},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.face);
        const Face& got = store->faces[e.face];
        EXPECT_EQ(std::tuple(got.a, got.b, got.c), std::tuple(e.expected.a, e.expected.b, e.expected.c));
    }
    const Vector3 tip = store->model_vertices[75];
    EXPECT_EQ(std::tuple(tip.x, tip.y, tip.z), std::tuple(150.0f, 240.0f, -125.0f));
}

TEST_F(BuiltinObjects, TetrahedronIsItsFourVerticesAndFaces) {
    load_tetrahedron_object(*store);
    ASSERT_EQ(store->vertex_count, 4);
    ASSERT_EQ(store->face_count, 4);
    const Vector3 vertices[] = {{-1, -1, 1}, {1, -1, 1}, {0, 1, 0}, {0, -1, -1}};
    const Face faces[] = {{0, 2, 1}, {3, 2, 0}, {1, 2, 3}, {0, 1, 3}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3& v = store->model_vertices[i];
        EXPECT_EQ(std::tuple(v.x, v.y, v.z), std::tuple(vertices[i].x, vertices[i].y, vertices[i].z));
        const Face& f = store->faces[i];
        EXPECT_EQ(std::tuple(f.a, f.b, f.c), std::tuple(faces[i].a, faces[i].b, faces[i].c));
    }
    // Its bounding box is already -1 to 1 on every axis.
    for (float Vector3::*axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
        const Extent e = extent(*store, axis);
        EXPECT_EQ(e.min, -1.0f);
        EXPECT_EQ(e.max, 1.0f);
    }
}

}  // namespace
