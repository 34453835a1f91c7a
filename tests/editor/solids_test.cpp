/*
 * Checks the meshes built from the three editor curves: the lathe turns the curve samples around
 * the axis, the tube lays rings of 16 points around midpoints between samples. Both builders work
 * from the samples and axis held in the store, so refresh_panel_geometry has to run first, and
 * both replace the store's vertices, faces and counts. The tests pin index order, sizes, some
 * positions and finite results for degenerate input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor/axis_rotation.h"
#include "editor/editor_panel.h"
#include "editor/solids.h"
#include "scene/scene_store.h"
#include "support/case_names.h"

namespace {

class Solids : public testing::Test {
protected:
    Solids() {
        for (int i = 0; i < 12; ++i) {
            store->control_points[i] = {static_cast<std::int16_t>(40 + 25 * i),
                                        static_cast<std::int16_t>(380 - 13 * i * (i % 3))};
        }
        refresh_panel_geometry(*store);
    }
    // Replaces the samples directly; a later refresh would compute them from the control points
    // again.
    void all_samples_at(Vector3 p) { std::fill_n(store->curve_points, 48, p); }
    std::unique_ptr<SceneStore> store = make_scene_store();
};

struct FaceCase {
    const char* what;
    bool tube;
    int index;
    Face face;
};

class SolidFaces : public Solids, public testing::WithParamInterface<FaceCase> {};

// Corner order counts: one triangle listed from another corner does not compare equal.
bool same(const Face& a, const Face& b) { return a.a == b.a && a.b == b.b && a.c == b.c; }

}  // namespace

TEST_P(SolidFaces, AreListedInTheirFixedOrder) {
    const FaceCase& c = GetParam();
    c.tube ? make_tube_solid(*store) : make_lathe_solid(*store);
    const Face& f = store->faces[c.index];
    EXPECT_TRUE(same(f, c.face)) << f.a << ", " << f.b << ", " << f.c;
}

// Lathe vertices are numbered 256 * curve + 16 * copy + sample. Face 479 is {254, 15, 255}:
// samples 14 and 15 of copy 15 (240 + 14, 240 + 15) with sample 15 of copy 0, closing the turn.
// Tube curves start at faces 0, 448 and 864, so they hold 448, 416 and 384 faces.
INSTANTIATE_TEST_SUITE_P(
    Solids, SolidFaces,
    testing::Values(FaceCase{"lathe face 0", false, 0, {0, 16, 1}},
                    FaceCase{"lathe face 1", false, 1, {1, 16, 17}},
                    FaceCase{"lathe first closing face", false, 450, {0, 1, 240}},
                    FaceCase{"lathe closing partner", false, 451, {240, 1, 241}},
                    FaceCase{"lathe last closing face", false, 479, {254, 15, 255}},
                    FaceCase{"lathe first face of curve 1", false, 480, {256, 272, 257}},
                    FaceCase{"lathe last face", false, 1439, {766, 15 + 512, 767}},
                    FaceCase{"tube face 0", true, 0, {0, 1, 16}},
                    FaceCase{"tube face 1", true, 1, {16, 17, 1}},
                    FaceCase{"tube first closing face", true, 420, {0, 15, 16}},
                    FaceCase{"tube closing partner", true, 421, {15, 16, 31}},
                    FaceCase{"tube first face of curve 1", true, 448, {256, 257, 272}},
                    FaceCase{"tube first face of curve 2", true, 864, {512, 513, 528}},
                    FaceCase{"tube last face", true, 1247, {512 + 16 * 11 + 15, 512 + 16 * 12, 512 + 16 * 11 + 31}}),
    CaseNameFromWhat());

// 3 curves * 16 copies * 16 samples = 768; 3 * 16 * 15 gaps * 2 triangles = 1440.
TEST_F(Solids, TheLatheHas768VerticesAnd1440Faces) {
    make_lathe_solid(*store);
    EXPECT_EQ(store->vertex_count, 768);
    EXPECT_EQ(store->face_count, 1440);
}

// 45 rings of 16 points make 720; 39 gaps of 32 triangles make 1248.
TEST_F(Solids, TheTubeHas720VerticesAnd1248Faces) {
    make_tube_solid(*store);
    EXPECT_EQ(store->vertex_count, 720);
    EXPECT_EQ(store->face_count, 1248);
}

TEST_F(Solids, EveryFaceIndexNamesAVertex) {
    for (bool tube : {false, true}) {
        tube ? make_tube_solid(*store) : make_lathe_solid(*store);
        for (int i = 0; i < store->face_count; ++i) {
            const Face& f = store->faces[i];
            EXPECT_LT(std::max({f.a, f.b, f.c}), store->vertex_count) << "face " << i;
        }
    }
}

TEST_F(Solids, TheInitialAxisRunsAlongTheDiagonal) {
    // (15, 15) to (30, 30): u = (0.70710677, 0.70710677, 0). A sample on the diagonal lies
    // on the axis and stays in place in all 16 copies.
    all_samples_at({100, 100, 0});
    make_lathe_solid(*store);
    for (int v = 0; v < 768; ++v) {
        EXPECT_NEAR(store->solid_vertices[v].x, 100.0f, 1e-5f) << "vertex " << v;
        EXPECT_NEAR(store->solid_vertices[v].y, 100.0f, 1e-5f) << "vertex " << v;
        EXPECT_NEAR(store->solid_vertices[v].z, 0.0f, 1e-5f) << "vertex " << v;
    }
}

TEST_F(Solids, TheTubeRingCirclesTheMidpointInThePlaneAcrossTheCurve) {
    store->curve_points[0] = {100, 100, 0};
    store->curve_points[1] = {110, 100, 0};
    make_tube_solid(*store);
    for (int m = 0; m < 16; ++m) EXPECT_EQ(store->solid_vertices[m].x, 105.0f) << "point " << m;
    EXPECT_EQ(store->solid_vertices[3].y, 100.0f);
    EXPECT_EQ(store->solid_vertices[3].z, 21.213203f);
    EXPECT_EQ(store->solid_vertices[15].y, 78.786797f);
    EXPECT_NEAR(store->solid_vertices[15].z, 0.0000037f, 1e-7f);
}

TEST_F(Solids, TheAngleStepIsRoundedToSingleBeforeItIsMultiplied) {
    // 16 steps of 0.39269909 end a little past a full turn.
    const StepRotation full = step_rotation(16);
    EXPECT_EQ(full.sv, 1.0f);
    // The rounded step exceeds a sixteenth of a turn by about 1.09e-8, which 16 steps raise to
    // 1.748e-7. Times the radius 21.213203, this is the z of 0.0000037 at ring point 15.
    EXPECT_GT(full.cv, 0.0f);
    EXPECT_NEAR(full.cv, 1.748e-7f, 1e-9f);
    EXPECT_EQ(step_rotation(0).cv, 0.0f);
    EXPECT_EQ(step_rotation(0).sv, 1.0f);
}

struct DegenerateCase {
    const char* what;
    bool tube;
    bool equal_samples;
};

class DegenerateSolid : public Solids, public testing::WithParamInterface<DegenerateCase> {};

// Coinciding axis points leave an axis of length zero, equal samples a curve without direction;
// dividing by such a length would give NaN or infinity, which isfinite catches.
TEST_P(DegenerateSolid, StaysFinite) {
    const DegenerateCase& c = GetParam();
    store->axis_points[1] = store->axis_points[0];
    if (c.equal_samples) {
        for (PanelPoint& p : store->control_points) p = {200, 200};
    }
    // Carries the changed points into the axis vectors and samples that the builders read.
    refresh_panel_geometry(*store);
    c.tube ? make_tube_solid(*store) : make_lathe_solid(*store);
    for (int v = 0; v < store->vertex_count; ++v) {
        for (const Vector3* a : {store->model_vertices, store->vertex_normals}) {
            EXPECT_TRUE(std::isfinite(a[v].x) && std::isfinite(a[v].y) && std::isfinite(a[v].z))
                << "vertex " << v;
        }
    }
    for (int f = 0; f < store->face_count; ++f) {
        // Equal samples give triangles with coinciding corners, whose cross product is zero.
        const Vector3& n = store->face_normals[f];
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) << "face " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Solids, DegenerateSolid,
    testing::Values(DegenerateCase{"lathe with coinciding axis points", false, false},
                    DegenerateCase{"tube with coinciding axis points", true, false},
                    DegenerateCase{"lathe of one point", false, true},
                    DegenerateCase{"tube of one point", true, true}),
    CaseNameFromWhat());
