// Keeping the model file's bytes and handing them to the reader their first two bytes choose.
#include "model/model_file.h"

#include <gtest/gtest.h>

#include <string>

#include "model/model_kind.h"
#include "read_3ds_chunks.h"
#include "scene/scene_store.h"

namespace {

// Each test gets a store of its own, so the bytes kept by one test never reach another.
class ModelFile : public ::testing::Test {
protected:
    std::unique_ptr<SceneStore> store = make_scene_store();
};

// Holds three equal vertices, despite its name, so that its one face names vertices that exist.
// Their z of 3 occurs nowhere in other_triangle.
const std::string one_vertex_asc =
    "Tri-mesh, Vertices: 3 Faces: 1\nVertex list:\nVertex 0: X:1 Y:2 Z:3\nVertex 1: X:1 Y:2 Z:3\n"
    "Vertex 2: X:1 Y:2 Z:3\nFace list:\nFace 0: A:0 B:1 C:2 AB:1\n";

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST_F(ModelFile, KeepsTheWholeFileAndChoosesByTheFirstTwoBytes) {
    struct Case {
        const char* what;
        Bytes bytes;
        ModelKind kind;
    };
    const Bytes triangle_3ds = file_of(mesh_object("t", unit_triangle, {{0, 1, 2}}));
    Bytes other_first_chunk = triangle_3ds;
    // The first byte stays 0x4D, so this case shows that the second byte is looked at too.
    other_first_chunk[1] = 0x4C;
    const Case cases[] = {
        {"3DS file", triangle_3ds, ModelKind::three_ds},
        {"text beginning with MM", text("MM " + one_vertex_asc), ModelKind::three_ds},
        {"3DS file whose first chunk is not 0x4D4D", other_first_chunk, ModelKind::asc},
        {"text", text(one_vertex_asc), ModelKind::asc},
        {"one byte M", {0x4D}, ModelKind::asc},
        {"empty file", {}, ModelKind::asc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keep_model_file(*store, c.bytes);
        // The bytes must be kept unchanged for either kind, even when there are none.
        EXPECT_EQ(store->model_file_data, c.bytes);
        EXPECT_EQ(store->model_file_kind, c.kind);
    }
}

TEST_F(ModelFile, TextBeginningWithMmGoesToThe3dsReader) {
    keep_model_file(*store, text("MM " + one_vertex_asc));
    read_model_file(*store);
    // The text reader would find three vertices; the 3DS reader finds no chunk tree.
    EXPECT_EQ(store->vertex_count, 0);
    EXPECT_EQ(store->face_count, 0);
}

// The ASC text is stored as the object's name, so it lies whole and in plain characters inside the
// binary file.
TEST_F(ModelFile, ThreeDsFileWithAnotherFirstChunkGoesToTheAscReader) {
    // Chunk bytes that happen to hold the text reader's keywords are read as text.
    Bytes file = file_of(object(one_vertex_asc, mesh(concat({vertex_list(other_triangle), face_list({{0, 1, 2}})}))));
    file[0] = 0x3D;
    file[1] = 0x3D;
    keep_model_file(*store, file);
    read_model_file(*store);
    EXPECT_EQ(store->vertex_count, 3);
    EXPECT_EQ(store->face_count, 1);
    // Both readers would report three vertices and one face here. Only z tells them apart: 3 comes
    // from the text, while the binary vertex list begins with a z of 4.
    EXPECT_EQ(store->model_vertices[0].z, 3.0f);
}

TEST_F(ModelFile, RereadingTheKeptBytesGivesTheSameMesh) {
    keep_model_file(*store, file_of(concat({mesh_object("a", unit_triangle, {{0, 1, 2}}),
                                            mesh_object("b", other_triangle, {{2, 1, 0}})})));
    read_model_file(*store);
    // Clearing the totals makes the second read produce them again; otherwise the checks could
    // pass on what the first one left.
    store->vertex_count = 0;
    store->face_count = 0;
    read_model_file(*store);
    EXPECT_EQ(store->vertex_count, 6);
    ASSERT_EQ(store->face_count, 2);
    // The second object's face begins with index 2, raised by the 3 vertices before it.
    EXPECT_EQ(store->faces[1].a, 5);
    EXPECT_EQ(store->model_vertices[3].x, other_triangle[0].x);
}

}  // namespace
