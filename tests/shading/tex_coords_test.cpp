/*
 * Tests how compute_tex_coords turns model vertices into whole texture coordinates under the
 * projection set in the store. A table drives one vertex at a time through exact results,
 * including ties, overflow and NaN. A random mesh then checks the ranges of every projection, and
 * a last test checks that writing stops at vertex_count. Each test fills the store first, since
 * the projection, the count and the vertices are all inputs of the call.
 */
#include "shading/tex_coords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "scene/scene_store.h"
#include "support/case_names.h"
#include "support/random_mesh.h"

namespace {

// One vertex and the exact coordinates it must get under the given projection.
struct ProjectionCase {
    const char* what;
    std::uint8_t projection;
    Vector3 vertex;
    TexCoord expected;
};

class TexCoordOfOneVertex : public testing::TestWithParam<ProjectionCase> {};

TEST_P(TexCoordOfOneVertex, IsTheProjectionRoundedToNearest) {
    const ProjectionCase& c = GetParam();
    auto store = make_scene_store();
    store->texture_projection = c.projection;
    store->vertex_count = 1;
    store->model_vertices[0] = c.vertex;
    compute_tex_coords(*store);
    EXPECT_EQ(store->tex_coords[0].u, c.expected.u);
    EXPECT_EQ(store->tex_coords[0].v, c.expected.v);
}

// 256 x + 256 is 257.5 - 2^-22 here: one rounding in single precision would make it 257.5
// and then 258.
const float just_under_a_half = (1.5f - 0x1p-22f) / 256.0f;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// The planar rows follow 256 x + 256. A y of 0.5 gives 384 and a z of -0.5 gives 128, while the
// unused x of 0.25 would give 320, so a swapped axis shows. Ties go to the even number: 256.5 to
// 256, 257.5 to 258 and 254.5 to 254. Behind the model, at minus z, the sign of a zero x picks the
// side of the seam: 256 + 128 or 256 - 128. Results that do not fit 16 bits, such as 200 * 256 +
// 256 = 51456, become -32768, and so does NaN.
INSTANTIATE_TEST_SUITE_P(
    Vertices, TexCoordOfOneVertex,
    testing::Values(
        ProjectionCase{"xy centre", projection_xy, {0, 0, 0}, {256, 256}},
        ProjectionCase{"xy plus x", projection_xy, {1, 0, 0}, {512, 256}},
        ProjectionCase{"xy minus x", projection_xy, {-1, 0, 0}, {0, 256}},
        ProjectionCase{"yz u from y v from z", projection_yz, {0.25f, 0.5f, -0.5f}, {384, 128}},
        ProjectionCase{"zy u from z v from y", projection_zy, {0.25f, 0.5f, -0.5f}, {128, 384}},
        ProjectionCase{"spherical plus x", projection_spherical, {1, 0, 0}, {320, 256}},
        ProjectionCase{"spherical plus z", projection_spherical, {0, 0, 1}, {256, 256}},
        ProjectionCase{
            "spherical minus z x plus 0", projection_spherical, {0.0f, 0, -1}, {384, 256}},
        ProjectionCase{
            "spherical minus z x minus 0", projection_spherical, {-0.0f, 0, -1}, {128, 256}},
        ProjectionCase{"spherical plus y", projection_spherical, {0, 1, 0}, {256, 320}},
        ProjectionCase{"spherical centre", projection_spherical, {0, 0, 0}, {256, 256}},
        ProjectionCase{"half down to even", projection_xy, {1.0f / 512, 1.0f / 512, 0}, {256, 256}},
        ProjectionCase{"half up to even", projection_xy, {3.0f / 512, -3.0f / 512, 0}, {258, 254}},
        ProjectionCase{
            "sum not rounded to single", projection_xy, {just_under_a_half, 0, 0}, {257, 256}},
        ProjectionCase{"beyond 16 bits", projection_xy, {200.0f, -1e10f, 0}, {-32768, -32768}},
        ProjectionCase{"not a number", projection_xy, {nan, 0, 0}, {-32768, 256}}),
    CaseNameFromWhat{});

TEST(TexCoords, OfANormalisedMeshStayWithinTheirRanges) {
    // Planar: 0 to 512. Spherical: u 128 to 384 once around the y axis, and v 192 to 320,
    // since the angle against the distance that includes y never passes pi / 4.
    struct Range {
        // Both ends are allowed values.
        int lo_u, hi_u, lo_v, hi_v;
    };
    // Indexed by the projection's number, so the rows must stay in that order, with the spherical
    // one last.
    const Range ranges[texture_projection_count] = {
        {0, 512, 0, 512}, {0, 512, 0, 512}, {0, 512, 0, 512}, {128, 384, 192, 320}};
    auto store = make_scene_store();
    std::mt19937 random(5);
    // The fixed seed makes a failing vertex reproducible. One face is enough because only vertices
    // are looked at.
    fill_random_mesh(*store, 20000, 1, random);
    for (std::uint8_t projection = 0; projection < texture_projection_count; ++projection) {
        store->texture_projection = projection;
        compute_tex_coords(*store);
        const Range& r = ranges[projection];
        for (int i = 0; i < store->vertex_count; ++i) {
            const TexCoord t = store->tex_coords[i];
            ASSERT_TRUE(t.u >= r.lo_u && t.u <= r.hi_u && t.v >= r.lo_v && t.v <= r.hi_v)
                << "projection " << int{projection} << ", vertex " << i << ": " << t.u << ", "
                << t.v;
        }
    }
}

TEST(TexCoords, AreWrittenForTheVerticesInUseOnly) {
    auto store = make_scene_store();
    // The projection is left as the new store has it, and the expected 0 and 512 are those of xy.
    // Vertex 2 would become (256, 256), so a loop running past the count would replace its 7.
    store->vertex_count = 2;
    store->model_vertices[0] = {-1, -1, 0};
    store->model_vertices[1] = {1, 1, 0};
    store->model_vertices[2] = {0, 0, 0};
    store->tex_coords[2] = {7, 7};
    compute_tex_coords(*store);
    EXPECT_EQ(store->tex_coords[0].u, 0);
    EXPECT_EQ(store->tex_coords[1].v, 512);
    EXPECT_EQ(store->tex_coords[2].u, 7);
}

}  // namespace
