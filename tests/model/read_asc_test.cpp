// The ASC reader and its two number parsers.
#include "model/read_asc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "scene/scene_store.h"
#include "model/ascii_numbers.h"
#include "support/mesh_expectations.h"

namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ParseAsciiFloat, FollowsTheDecimalRules) {
    struct Case {
        std::string_view text;
        double expected;
    };
    const Case cases[] = {
        {"-0.5", -0.5},
        {"1", 1.0},
        {".25", 0.25},
        {"-.75", -0.75},
        {"7.", 7.0},
        {"0.123456789", 0.1 + 0.02 + 0.003 + 0.0004 + 0.00005 + 0.000006 + 0.0000007},  // seventh digit last
        {"1.5e-3", 1.5},  // no exponent
        {"1e-3", 1.0},
        {"12345678901", 12345678901.0},  // the integer part has no digit limit
        {"2.00000019", 2.0 + 1.0 / 10000000.0},  // the eighth fraction digit does not count
        {"-", 0.0},
        {"3,5", 3.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_ascii_float(bytes_of(c.text), 0), c.expected) << c.text;
    }
    EXPECT_EQ(static_cast<float>(parse_ascii_float(bytes_of("0.123456789"), 0)), 0.1234567f);
    EXPECT_TRUE(std::signbit(parse_ascii_float(bytes_of("-0"), 0)));
}

TEST(ParseAsciiUint, TakesTheRunOfDigitsEndingAtTheLastDigit) {
    struct Case {
        std::string_view text;
        std::size_t last_digit;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"7", 0, 7},
        {"Faces: 12", 8, 12},
        {"x000000042", 9, 42},
        {"999999999", 8, 999'999'999},
        // Only the nine digits nearest to the last one count: the powers come from a table
        // of nine entries.
        {"1234567890", 9, 234'567'890},
        {"98765432101234", 13, 432'101'234},
        {"12:34", 1, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_ascii_uint(bytes_of(c.text), c.last_digit), c.expected) << c.text;
    }
}

class ReadAsc : public ::testing::Test {
protected:
    void read(std::string_view text) {
        read_asc(bytes_of(text), *store);
        expect_faces_name_read_vertices(*store);
    }
    void expect_vertex(std::size_t i, const Vector3& v) {
        EXPECT_EQ(store->model_vertices[i].x, v.x) << "vertex " << i;
        EXPECT_EQ(store->model_vertices[i].y, v.y) << "vertex " << i;
        EXPECT_EQ(store->model_vertices[i].z, v.z) << "vertex " << i;
    }
    void expect_face(std::size_t i, const Face& f) {
        EXPECT_EQ(store->faces[i].a, f.a) << "face " << i;
        EXPECT_EQ(store->faces[i].b, f.b) << "face " << i;
        EXPECT_EQ(store->faces[i].c, f.c) << "face " << i;
    }
    std::unique_ptr<SceneStore> store = make_scene_store();
};

// One object in the layout of a 3D Studio export, with CR LF line ends, material and
// smoothing lines after each face.
constexpr std::string_view cube_corner_text =
    "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\r\n\r\n"
    "Named object: \"Corner\"\r\n"
    "Tri-mesh, Vertices: 4     Faces: 2\r\n"
    "Vertex list:\r\n"
    "Vertex 0:  X:-1.013187     Y:-0.999930     Z:-0.000001\r\n"
    "Vertex 1:  X:0.986814     Y:-0.999930     Z:2.000000\r\n"
    "Vertex 2:  X:0.5     Y:1.000070     Z:-0.25\r\n"
    "Vertex 3:  X:-1     Y:1     Z:2\r\n"
    "Face list:\r\n"
    "Face 0:    A:2 B:3 C:1 AB:1 BC:1 CA:1\r\n"
    "Material:\"r6g16b255a0\"\r\n"
    "Smoothing:  1\r\n"
    "Face 1:    A:0 B:1 C:3 AB:1 BC:0 CA:1\r\n"
    "Material:\"r6g16b255a0\"\r\n"
    "Smoothing:  1\r\n";

TEST_F(ReadAsc, ReadsTheObjectOfAnExport) {
    read(cube_corner_text);
    ASSERT_EQ(store->vertex_count, 4);
    expect_vertex(0, {-1.013187f, -0.999930f, -0.000001f});
    expect_vertex(1, {0.986814f, -0.999930f, 2.0f});
    expect_vertex(2, {0.5f, 1.000070f, -0.25f});
    expect_vertex(3, {-1.0f, 1.0f, 2.0f});
    ASSERT_EQ(store->face_count, 2);
    expect_face(0, {2, 3, 1});
    expect_face(1, {0, 1, 3});
}

TEST_F(ReadAsc, CoordinatesAfterTheirLetters) {
    struct Case {
        std::string_view line;
        Vector3 expected;
    };
    const Case cases[] = {
        {"Vertex 3:  X: -0.5 Y: 1 Z: .25", {-0.5f, 1.0f, 0.25f}},
        {"Vertex 0:  X: 0.123456789 Y: 0 Z: 0", {0.1234567f, 0.0f, 0.0f}},
        {"Vertex 0:  X: 1.5e-3 Y: 2 Z: 3", {1.5f, 2.0f, 3.0f}},
        // Extra fields after z are ignored.
        {"Vertex 0:  X: 1 Y: 2 Z: 3     U: 0.5     V: 0.25", {1.0f, 2.0f, 3.0f}},
        // A plus sign is passed over by the search for the number.
        {"Vertex 0:  X: +4 Y:-5 Z:6", {4.0f, -5.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        read("Tri-mesh, Vertices: 1 Faces: 0\nVertex list:\n" + std::string(c.line) + "\nFace list:\n");
        ASSERT_EQ(store->vertex_count, 1);
        expect_vertex(0, c.expected);
        EXPECT_EQ(store->face_count, 0);
    }
}

TEST_F(ReadAsc, FaceIndicesAfterTheFaceNumber) {
    const std::string vertices =
        "Tri-mesh, Vertices: 8 Faces: 1\nVertex list:\n"
        "Vertex 0: X:0 Y:0 Z:0\nVertex 1: X:0 Y:0 Z:0\nVertex 2: X:0 Y:0 Z:0\nVertex 3: X:0 Y:0 Z:0\n"
        "Vertex 4: X:0 Y:0 Z:0\nVertex 5: X:0 Y:0 Z:0\nVertex 6: X:0 Y:0 Z:0\nVertex 7: X:0 Y:0 Z:0\n"
        "Face list:\n";
    struct Case {
        std::string_view line;
        Face expected;
    };
    const Case cases[] = {
        {"Face 7:    A:3 B:4 C:5 AB:1 BC:1 CA:1\nMaterial:\"m\"\nSmoothing:  1\n", {3, 4, 5}},
        {"Face 0:    A:7 B:0 C:6", {7, 0, 6}},
        // Each index is looked for from the third character after the last digit of the one
        // before, so single digits one space apart lose every second number.
        {"Face 0: 1 2 3 4 5", {1, 3, 5}},
        // A leading digit before those three characters is found again by walking back.
        {"Face 0: 01 02 03", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        read(vertices + std::string(c.line));
        ASSERT_EQ(store->face_count, 1);
        expect_face(0, c.expected);
    }
}

TEST_F(ReadAsc, FaceLinesEndingAtTheThirdIndexWithOneByteLineEndsLoseTheNextFace) {
    // Two characters past the last digit of C is the "F" of the next line; the search for the
    // next face starts one further and finds the line after it.
    read("Vertices: 3 Faces: 3\nVertex list:\nVertex 0: X:0 Y:0 Z:0\nVertex 1: X:0 Y:0 Z:0\n"
         "Vertex 2: X:0 Y:0 Z:0\nFace list:\nFace 0: A:0 B:1 C:2\nFace 1: A:1 B:1 C:1\nFace 2: A:2 B:1 C:0\n");
    ASSERT_EQ(store->face_count, 2);
    expect_face(0, {0, 1, 2});
    expect_face(1, {2, 1, 0});
}

TEST_F(ReadAsc, CountsAfterLeadingSpacesAndTabs) {
    read("Tri-mesh, Vertices:\t \t 2\t\tFaces:   \t1\nVertex list:\n"
         "Vertex 0: X:1 Y:2 Z:3\nVertex 1: X:4 Y:5 Z:6\nFace list:\nFace 0: A:0 B:1 C:1\n");
    EXPECT_EQ(store->vertex_count, 2);
    EXPECT_EQ(store->face_count, 1);
    expect_vertex(1, {4, 5, 6});
}

TEST_F(ReadAsc, OnlyTheFirstObjectIsRead) {
    const std::string second =
        "Named object: \"Second\"\r\nTri-mesh, Vertices: 3     Faces: 1\r\nVertex list:\r\n"
        "Vertex 0:  X:9 Y:9 Z:9\r\nVertex 1:  X:9 Y:9 Z:9\r\nVertex 2:  X:9 Y:9 Z:9\r\n"
        "Face list:\r\nFace 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1\r\n";
    read(std::string(cube_corner_text) + second);
    EXPECT_EQ(store->vertex_count, 4);
    EXPECT_EQ(store->face_count, 2);
    expect_vertex(3, {-1.0f, 1.0f, 2.0f});
    expect_face(1, {0, 1, 3});
}

TEST_F(ReadAsc, VerticesAreNumberedByTheirOrderNotByTheirLabels) {
    read("Vertices: 2 Faces: 0\nVertex list:\nVertex 5: X:1 Y:1 Z:1\nVertex 0: X:2 Y:2 Z:2\nFace list:\n");
    ASSERT_EQ(store->vertex_count, 2);
    expect_vertex(0, {1, 1, 1});
    expect_vertex(1, {2, 2, 2});
}

TEST_F(ReadAsc, AVertWithoutIcesIsPassedByWhenLookingForTheCount) {
    read("Vertical 9\nTri-mesh, Vertices: 1 Faces: 0\nVertex list:\nVertex 0: X:1 Y:2 Z:3\nFace list:\n");
    EXPECT_EQ(store->vertex_count, 1);
    expect_vertex(0, {1, 2, 3});
}

TEST_F(ReadAsc, EveryRunRebuildsTheMesh) {
    read(cube_corner_text);
    read("Vertices: 1 Faces: 0\nVertex list:\nVertex 0: X:7 Y:8 Z:9\nFace list:\n");
    EXPECT_EQ(store->vertex_count, 1);
    EXPECT_EQ(store->face_count, 0);
    expect_vertex(0, {7, 8, 9});
}

}  // namespace
