/*
 * Checks build_asc_text against complete literal texts for small meshes, against a computed length
 * for the largest one, and by passing its output through read_asc. Faces must survive that trip
 * unchanged, while coordinates come back cut, not rounded, after six fraction digits. The expected
 * values of the round trip therefore go through the same cut before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <string>

#include "scene/scene_store.h"
#include "model/model_writers.h"
#include "model/read_asc.h"
#include "support/random_mesh.h"

namespace {

// Fills the front of the store's arrays and sets both counts to match. Nothing is range-checked:
// the lists must fit the arrays, more than 65,535 entries would wrap the 16-bit counts, and face
// indices are taken as given.
void set_mesh(SceneStore& store, std::initializer_list<Vector3> vertices,
              std::initializer_list<Face> faces) {
    std::copy(vertices.begin(), vertices.end(), store.model_vertices);
    std::copy(faces.begin(), faces.end(), store.faces);
    store.vertex_count = static_cast<std::uint16_t>(vertices.size());
    store.face_count = static_cast<std::uint16_t>(faces.size());
}

// These two lines, 49 + 26 = 75 bytes, come before the counts in both literal comparisons.
constexpr const char* header =
    "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\r\n"
    "Named Object: \"Object01\"\r\n";

TEST(BuildAscText, WritesTheWholeTextOfASmallMesh) {
    auto store = make_scene_store();
    // The values pick out the number formats: a space stands where a minus sign would, -0.0 keeps
    // its sign, and 0.25 ends after two digits. 0.1f is slightly above 0.1 in binary, so it is
    // expected with all six digits, 0.100000.
    set_mesh(*store, {{-0.5f, 0.25f, -1.0f}, {1.0f, -0.0f, 0.1f}, {0.0f, -0.75f, 0.5f}},
             {{0, 1, 2}, {2, 1, 0}});
    EXPECT_EQ(build_asc_text(*store), std::string(header) +
                                          "Tri-mesh, Vertices:  3 Faces:  2 \r\n"
                                          "Vertex list: \r\n"
                                          "Vertex  0:  X: -0.5 Y:  0.25 Z: -1.0\r\n"
                                          "Vertex  1:  X:  1.0 Y: -0.0 Z:  0.100000\r\n"
                                          "Vertex  2:  X:  0.0 Y: -0.75 Z:  0.5\r\n"
                                          "Face list: \r\n"
                                          "Face 0:    A: 0  B:  1 C: 2  AB:1 BC:1 CA:1  \r\n"
                                          "Material:\"r0g0b255a255\"\r\n"
                                          "Face 1:    A: 2  B:  1 C: 0  AB:1 BC:1 CA:1  \r\n"
                                          "Material:\"r0g0b255a255\"\r\n");
}

// Both list headings stay even when no line follows them.
TEST(BuildAscText, AnEmptyMeshHasHeadersOnly) {
    auto store = make_scene_store();
    EXPECT_EQ(build_asc_text(*store), std::string(header) +
                                          "Tri-mesh, Vertices:  0 Faces:  0 \r\n"
                                          "Vertex list: \r\n"
                                          "Face list: \r\n");
}

TEST(BuildAscText, ContainsNoZeroByte) {
    auto store = make_scene_store();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    store->vertex_count = 1000;
    store->face_count = 1000;
    for (int i = 0; i < 1000; ++i) {
        store->model_vertices[i] = {coordinate(random), 0.0f, -0.0f};
        // Running i from 0 to 999 gives indices of one, two and three digits, so each of these
        // widths is covered; 999 is the last of the 1000 vertices.
        store->faces[i] = {0, static_cast<std::uint16_t>(i), 999};
    }
    const std::string text = build_asc_text(*store);
    // Counts over the string's full length, where a C string function would stop at the first
    // zero.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\0'), 0);
}

// Digits of all numbers 0 to 65,534: 10 x 1 + 90 x 2 + 900 x 3 + 9,000 x 4 + 55,535 x 5.
constexpr std::size_t digits_of_0_to_65534 = 316'565;

TEST(BuildAscText, GivesTheWholeTextOfTheLargestMesh) {
    auto store = make_scene_store();
    store->vertex_count = 65'535;
    store->face_count = 65'535;
    // Equal coordinates give every vertex line the same length apart from its number, which makes
    // the total computable.
    std::fill_n(store->model_vertices, 65'535, Vector3{0.5f, -0.25f, 1.0f});
    std::fill_n(store->faces, 65'535, Face{0, 1, 2});
    const std::string text = build_asc_text(*store);

    // Header 49 + 26 + 43 + 15 and "Face list: " 13 bytes; a vertex line 37 bytes plus its
    // number; a face 68 bytes plus its number and three one-digit indices.
    const std::size_t expected = 146 + 65'535 * 37 + 65'535 * (68 + 3) + 2 * digits_of_0_to_65534;
    // Vertices and faces are both numbered 0 to 65,534, hence the digits twice: 146 + 2,424,795 +
    // 4,652,985 + 633,130.
    EXPECT_EQ(expected, 7'711'056u);
    ASSERT_EQ(text.size(), expected);
    EXPECT_NE(text.find("Tri-mesh, Vertices:  65535 Faces:  65535 \r\n"), std::string::npos);
    // The last vertex line directly followed by the face heading shows that the vertex list is not
    // cut short at the limit.
    const std::string tail = "Vertex  65534:  X:  0.5 Y: -0.25 Z:  1.0\r\nFace list: \r\n";
    EXPECT_NE(text.find(tail), std::string::npos);
    EXPECT_TRUE(text.ends_with(
        "Face 65534:    A: 0  B:  1 C: 2  AB:1 BC:1 CA:1  \r\nMaterial:\"r0g0b255a255\"\r\n"));
}

// The exported coordinate cut after its sixth fraction digit. |v| x 10^6 is exact in double
// precision for every float, so the cut is exact before the last rounding to float.
float cut_after_six_digits(float v) {
    // For 0.1234567 the product is about 123456.7, which is cut to 123456 and divided back to
    // 0.123456.
    const double cut = std::trunc(std::fabs(static_cast<double>(v)) * 1e6) / 1e6;
    // The sign is put back last, so a tiny negative value becomes -0.0, which still compares equal
    // to 0.0.
    return static_cast<float>(std::signbit(v) ? -cut : cut);
}

TEST(BuildAscText, ReadsBackToTheSameFacesAndCutCoordinates) {
    auto store = make_scene_store();
    std::mt19937 random(11);
    fill_random_mesh(*store, 3000, 5000, random);
    // Random coordinates are unlikely to hit whole numbers exactly, so -1, 1 and 0 are set by
    // hand.
    store->model_vertices[0] = {-1.0f, 1.0f, 0.0f};
    const std::string text = build_asc_text(*store);

    auto back = make_scene_store();
    read_asc(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), *back);
    // The counts are asserted first, since the loops below would otherwise compare entries that
    // were never read.
    ASSERT_EQ(back->vertex_count, 3000);
    ASSERT_EQ(back->face_count, 5000);
    for (int i = 0; i < 3000; ++i) {
        const Vector3& v = store->model_vertices[i];
        const Vector3& w = back->model_vertices[i];
        // Exact equality is intended: the reader must arrive at the same float as the cut made in
        // double precision. ASSERT ends the test at the first mismatch instead of reporting
        // thousands.
        ASSERT_EQ(w.x, cut_after_six_digits(v.x)) << "vertex " << i;
        ASSERT_EQ(w.y, cut_after_six_digits(v.y)) << "vertex " << i;
        ASSERT_EQ(w.z, cut_after_six_digits(v.z)) << "vertex " << i;
    }
    for (int f = 0; f < 5000; ++f) {
        ASSERT_EQ(back->faces[f].a, store->faces[f].a) << "face " << f;
        ASSERT_EQ(back->faces[f].b, store->faces[f].b) << "face " << f;
        ASSERT_EQ(back->faces[f].c, store->faces[f].c) << "face " << f;
    }
}

}  // namespace
