/*
 * Checks that normalise_mesh moves the centre of a mesh's bounding box to the origin and scales
 * all axes by the reciprocal of the longest half-extent. Each scaling test writes the centred
 * vertices out by hand, multiplies them by reciprocal_estimate and demands exact equality.
 * Separate checks with a tolerance then tie the result to the true quotient. The last tests cover
 * meshes that have no extent to divide by.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/reciprocal_estimate.h"
#include "shading/normals.h"

namespace {

// The estimate differs between processor makers (and the exact build takes the quotient), so
// expected values are formed with the program's own reciprocal, on the machine that runs the
// test. Largest relative error the estimate may have:
const double estimate_error = 1.5 * std::ldexp(1.0, -12);

void expect_scaled_copy(const std::vector<Vector3>& actual, const std::vector<Vector3>& centred,
                        float scale) {
    // A fatal check, because the loop indexes both vectors by the size of the first.
    ASSERT_EQ(actual.size(), centred.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].x, centred[i].x * scale) << "vertex " << i;
        EXPECT_EQ(actual[i].y, centred[i].y * scale) << "vertex " << i;
        EXPECT_EQ(actual[i].z, centred[i].z * scale) << "vertex " << i;
    }
}

}  // namespace

TEST(NormaliseMesh, LeavesTheTetrahedronUnchangedUpToTheEstimate) {
    // Every axis already runs from -1 to 1, so the centre is the origin and the half-extent 1:
    // only the error of the estimate can move a vertex.
    const std::vector<Vector3> tetrahedron = {{-1, -1, 1}, {1, -1, 1}, {0, 1, 0}, {0, -1, -1}};
    std::vector<Vector3> mesh = tetrahedron;
    normalise_mesh(mesh.data(), static_cast<std::uint32_t>(mesh.size()));
    expect_scaled_copy(mesh, tetrahedron, reciprocal_estimate(1.0f));
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        EXPECT_NEAR(mesh[i].x, tetrahedron[i].x, estimate_error);
        EXPECT_NEAR(mesh[i].y, tetrahedron[i].y, estimate_error);
        EXPECT_NEAR(mesh[i].z, tetrahedron[i].z, estimate_error);
    }
}

TEST(NormaliseMesh, ScalesABoxByItsLongestHalfExtent) {
    // 0..10 x 0..4 x 0..2 becomes -1..1 x -0.4..0.4 x -0.2..0.2.
    std::vector<Vector3> mesh = {{0, 0, 0}, {10, 4, 2}, {10, 0, 2}, {0, 4, 0}, {3, 1, 0.5f}};
    // The box centre is (5, 2, 1) and the half-extents are 5, 2 and 1; the inner vertex (3, 1,
    // 0.5) becomes (-2, -1, -0.5).
    const std::vector<Vector3> centred = {{-5, -2, -1}, {5, 2, 1}, {5, -2, 1}, {-5, 2, -1},
                                          {-2, -1, -0.5f}};
    normalise_mesh(mesh.data(), static_cast<std::uint32_t>(mesh.size()));
    expect_scaled_copy(mesh, centred, reciprocal_estimate(5.0f));
    EXPECT_NEAR(mesh[1].x, 1.0, estimate_error);
    EXPECT_NEAR(mesh[0].x, -1.0, estimate_error);
    // The error is relative, so the tolerance shrinks with the expected value.
    EXPECT_NEAR(mesh[1].y, 0.4, 0.4 * estimate_error);
    EXPECT_NEAR(mesh[0].z, -0.2, 0.2 * estimate_error);
}

TEST(NormaliseMesh, ScalesByTheZHalfExtentWhenZIsLongest) {
    std::vector<Vector3> mesh = {{0, -1, 2}, {1, 1, 10}, {0.5f, 0, 4}};
    // The ranges 0..1, -1..1 and 2..10 give the centre (0.5, 0, 6) and the half-extents 0.5, 1 and
    // 4, so z sets the scale.
    const std::vector<Vector3> centred = {{-0.5f, -1, -4}, {0.5f, 1, 4}, {0, 0, -2}};
    normalise_mesh(mesh.data(), static_cast<std::uint32_t>(mesh.size()));
    expect_scaled_copy(mesh, centred, reciprocal_estimate(4.0f));
    EXPECT_NEAR(mesh[1].z, 1.0, estimate_error);
}

TEST(NormaliseMesh, EmptyMeshIsLeftAlone) {
    Vector3 untouched = {7, 8, 9};
    normalise_mesh(&untouched, 0);
    EXPECT_EQ(untouched.x, 7.0f);
    EXPECT_EQ(untouched.y, 8.0f);
    EXPECT_EQ(untouched.z, 9.0f);
    // With a count of 0 the pointer must not be read, so even null is accepted.
    normalise_mesh(nullptr, 0);
}

TEST(NormaliseMesh, OnePositionIsCentredButNotScaled) {
    // No half-extent to scale by: the centred zeros stay zeros instead of becoming NaNs.
    const std::vector<std::vector<Vector3>> meshes = {
        {{3, -2, 7}},
        {{3, -2, 7}, {3, -2, 7}, {3, -2, 7}},
    };
    // Each mesh is taken by value, since normalise_mesh changes its vertices in place.
    for (std::vector<Vector3> mesh : meshes) {
        normalise_mesh(mesh.data(), static_cast<std::uint32_t>(mesh.size()));
        for (const Vector3& v : mesh) {
            EXPECT_EQ(v.x, 0.0f);
            EXPECT_EQ(v.y, 0.0f);
            EXPECT_EQ(v.z, 0.0f);
        }
    }
}
