/*
 * Checks the rotation of a frame bit for bit, both through render_frame and by calling
 * frame_rotation and rotate_vector directly. A frame reads model_vertices and vertex_normals up to
 * vertex_count and writes the turned vectors to view_vertices and view_normals. The angles depend
 * on the frame counter and, for the tilt, on the object source.
 */
#include "pipeline/frame_rotation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "pipeline/frame_scene.h"
#include "pipeline/render_frame.h"
#include "scene/scene_store.h"
#include "support/case_names.h"

namespace {

// Inputs and results pass through their bit patterns, so that no decimal rounding enters and a
// result one bit off, or a zero of the wrong sign, fails.
float from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t bits_of(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(FrameRotation, FrameZeroLeavesVerticesAndNormalsWhereTheyAre) {
    auto store = make_frame_store(3);
    const Vector3 vertices[] = {{0.25f, -0.75f, 0.5f}, {-1.0f, 0.125f, 0.9f}, {0.3f, 0.7f, -0.1f}};
    for (const Vector3& v : vertices) {
        store->model_vertices[store->vertex_count] = v;
        // The normal holds the vertex components in another order, so a frame that mixed up the
        // two arrays would be noticed.
        store->vertex_normals[store->vertex_count] = {v.z, v.x, v.y};
        ++store->vertex_count;
    }
    render_frame(*store);
    for (std::uint16_t i = 0; i < store->vertex_count; ++i) {
        const Vector3& model = store->model_vertices[i];
        const Vector3& view = store->view_vertices[i];
        EXPECT_EQ(bits_of(view.x), bits_of(model.x));
        EXPECT_EQ(bits_of(view.y), bits_of(model.y));
        EXPECT_EQ(bits_of(view.z), bits_of(model.z));
        const Vector3& normal = store->vertex_normals[i];
        const Vector3& view_normal = store->view_normals[i];
        EXPECT_EQ(bits_of(view_normal.x), bits_of(normal.x));
        EXPECT_EQ(bits_of(view_normal.y), bits_of(normal.y));
        EXPECT_EQ(bits_of(view_normal.z), bits_of(normal.z));
    }
}

// Element 1 lies past the count. At frame 64 its model vector (1, 0, 0) would turn to about (0, 0,
// 1), so the marks 7 and 9 survive only if the element is not written.
TEST(FrameRotation, LeavesElementsBeyondTheVertexCountAlone) {
    auto store = make_frame_store(3);
    store->vertex_count = 1;
    store->model_vertices[0] = {1.0f, 0.0f, 0.0f};
    store->model_vertices[1] = {1.0f, 0.0f, 0.0f};
    store->view_vertices[1] = {7.0f, 8.0f, 9.0f};
    store->frame_counter = 64;
    render_frame(*store);
    EXPECT_EQ(store->view_vertices[1].x, 7.0f);
    EXPECT_EQ(store->view_vertices[1].z, 9.0f);
}

// The vectors are given as the bits of x, y and z; 0x3F800000 is 1 and 0xBF800000 is -1. At a
// quarter turn x goes to z, with the tiny cosine left in x rather than an exact 0.
struct RotationCase {
    const char* what;
    std::uint32_t frame;
    // Selects the tilt: for model_file it changes with the frame, for logo it stays fixed. The
    // logo is therefore tilted at frame 0, where y does not stay (0, 1, 0).
    ObjectSource object_source;
    std::uint32_t in[3];
    std::uint32_t out[3];
};

void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.what; }

// Expected values from exact arithmetic on the stored singles. Frame 64 is a quarter turn
// (cos a 7.5497901e-08, sin a 1) with the tilt a half turn (cos b -1, sin b 1.5099580e-07).
// At frame 9, rounding the angle to single before cos and sin, evaluating the lines in single
// precision, or keeping z1 wide would each change some of the listed bits.
const RotationCase rotation_cases[] = {
    {"x at a quarter turn", 64, ObjectSource::model_file, {0x3F800000, 0, 0},
     {0x33A22169, 0, 0x3F800000}},
    {"y at a quarter turn", 64, ObjectSource::model_file, {0, 0x3F800000, 0},
     {0x34222169, 0xBF800000, 0xA84D5C9B}},
    {"a first vector at frame 9", 9, ObjectSource::model_file,
     {0x3E7BB3E2, 0x3EF79702, 0x3F17239C}, {0x3E2C3B8D, 0x3F308793, 0x3EBEE79B}},
    {"a second vector at frame 9", 9, ObjectSource::model_file,
     {0x3F6288D8, 0x3EF5A7F9, 0x3F583AFB}, {0x3F3DB573, 0x3F4B7C55, 0x3F3D1D5D}},
    // The logo object keeps the fixed tilt of 10 degrees: (0, cos b, -sin b) at frame 0.
    {"logo y at frame 0", 0, ObjectSource::logo, {0, 0x3F800000, 0},
     {0, 0x3F7C1C5C, 0xBE31D0D4}},
    {"logo x at a quarter turn", 64, ObjectSource::logo, {0x3F800000, 0, 0},
     {0x33A22169, 0, 0x3F800000}},
};

class RotationOfOneVector : public testing::TestWithParam<RotationCase> {};

// No store is needed: the rotation is worked out from the frame number and source and then applied
// to one vector.
TEST_P(RotationOfOneVector, GivesTheExactSingles) {
    const RotationCase& c = GetParam();
    const Vector3 in{from_bits(c.in[0]), from_bits(c.in[1]), from_bits(c.in[2])};
    const Vector3 out = rotate_vector(in, frame_rotation(c.frame, c.object_source));
    EXPECT_EQ(bits_of(out.x), c.out[0]);
    EXPECT_EQ(bits_of(out.y), c.out[1]);
    EXPECT_EQ(bits_of(out.z), c.out[2]);
}

INSTANTIATE_TEST_SUITE_P(Frames, RotationOfOneVector, testing::ValuesIn(rotation_cases),
                         CaseNameFromWhat());

// Input and expected bits are those of "a first vector at frame 9" in the table, so the frame has
// to agree with the direct call. Giving the normal the same components as the vertex shows that
// both get the same rotation.
TEST(FrameRotation, FrameRotatesVerticesAndNormalsAlike) {
    auto store = make_frame_store(3);
    store->frame_counter = 9;
    store->vertex_count = 1;
    store->model_vertices[0] = {from_bits(0x3E7BB3E2), from_bits(0x3EF79702),
                                from_bits(0x3F17239C)};
    store->vertex_normals[0] = store->model_vertices[0];
    render_frame(*store);
    for (const Vector3& v : {store->view_vertices[0], store->view_normals[0]}) {
        EXPECT_EQ(bits_of(v.x), 0x3E2C3B8Du);
        EXPECT_EQ(bits_of(v.y), 0x3F308793u);
        EXPECT_EQ(bits_of(v.z), 0x3EBEE79Bu);
    }
}

}  // namespace
