// The 3DS reader on chunk trees built byte by byte.
#include "model/read_3ds.h"

#include <gtest/gtest.h>

#include <bit>

#include "read_3ds_chunks.h"
#include "scene/scene_store.h"
#include "support/mesh_expectations.h"

namespace {

// Reads built files into a store that lasts for one test. A test that calls read several times
// reuses that store, so each read also has to replace the mesh of the one before.
class Read3ds : public ::testing::Test {
protected:
    void read(const Bytes& file) {
        read_3ds(file, *store);
        expect_faces_name_read_vertices(*store);
    }
    // The size check is fatal to this helper, so the loop never compares faces that were not read.
    // It does not end the calling test.
    void expect_faces(const std::vector<Face>& expected) {
        ASSERT_EQ(store->face_count, expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(store->faces[i].a, expected[i].a) << "face " << i;
            EXPECT_EQ(store->faces[i].b, expected[i].b) << "face " << i;
            EXPECT_EQ(store->faces[i].c, expected[i].c) << "face " << i;
        }
    }
    // Compares as floats, so -0 equals 0 and a NaN never matches; the bit-for-bit test below
    // compares the patterns itself.
    void expect_vertex(std::size_t i, const Vector3& v) {
        EXPECT_EQ(store->model_vertices[i].x, v.x) << "vertex " << i;
        EXPECT_EQ(store->model_vertices[i].y, v.y) << "vertex " << i;
        EXPECT_EQ(store->model_vertices[i].z, v.z) << "vertex " << i;
    }
    std::unique_ptr<SceneStore> store = make_scene_store();
};

// The chunks start where the sizes before them add up: main at 0, editor at 6, object at 12, mesh
// at 19 (6 of header and the lone zero byte of the empty name), vertex list at 25 and face list at
// 25 + 44 = 69, which ends at 85.
TEST_F(Read3ds, WorkedLayoutOfOneTriangleIs85BytesAndGivesItsMesh) {
    const Bytes file = file_of(mesh_object("", unit_triangle, {{0, 1, 2}}));
    ASSERT_EQ(file.size(), 85u);
    // The lengths of the worked layout: 85, 79, 73, 66, 44 and 16 bytes.
    const std::pair<std::size_t, std::uint32_t> lengths[] = {
        {0, 85}, {6, 79}, {12, 73}, {19, 66}, {25, 44}, {69, 16}};
    for (auto [at, length] : lengths) {
        // The length follows the two id bytes, low byte first. No length here exceeds 85, so its
        // low two bytes hold the whole value.
        EXPECT_EQ(file[at + 2] | file[at + 3] << 8, static_cast<int>(length)) << "chunk at " << at;
    }
    read(file);
    ASSERT_EQ(store->vertex_count, 3);
    for (std::size_t i = 0; i < 3; ++i) expect_vertex(i, unit_triangle[i]);
    expect_faces({{0, 1, 2}});
}

// Indices in a file count from the start of their own object. The first object brings 3 vertices,
// so {0, 1, 2} of the second becomes {3, 4, 5}.
TEST_F(Read3ds, ObjectsAreMergedInFileOrderWithRaisedIndices) {
    read(file_of(concat({mesh_object("a", unit_triangle, {{0, 1, 2}}),
                         mesh_object("b", other_triangle, {{0, 1, 2}})})));
    ASSERT_EQ(store->vertex_count, 6);
    for (std::size_t i = 0; i < 3; ++i) expect_vertex(i, unit_triangle[i]);
    for (std::size_t i = 0; i < 3; ++i) expect_vertex(3 + i, other_triangle[i]);
    expect_faces({{0, 1, 2}, {3, 4, 5}});
}

// The two sub-chunks lie inside the face list chunk and a further chunk follows it in the mesh, so
// three chunks separate the last face record from the second object.
TEST_F(Read3ds, SubChunksOfTheFaceListDoNotHideTheNextObject) {
    const Bytes material_group = chunk(0x4130, concat({{'m', 0}, {1, 0, 0, 0}}));
    const Bytes smoothing = chunk(0x4150, {1, 0, 0, 0, 1, 0, 0, 0});
    const Bytes first = object("first", mesh(concat({vertex_list(unit_triangle),
        face_list({{0, 1, 2}, {2, 1, 0}}, concat({material_group, smoothing})),
        chunk(0x4160, Bytes(48, 0))})));
    read(file_of(concat({first, mesh_object("second", other_triangle, {{1, 2, 0}})})));
    EXPECT_EQ(store->vertex_count, 6);
    expect_faces({{0, 1, 2}, {2, 1, 0}, {4, 5, 3}});
}

// After an object's face list the scan goes on from the byte after its last face record, not
// from the end of the face list chunk: the face list's sub-chunks are then met as if they stood
// beside the objects. An object chunk among them is read as the next object, and a sub-chunk
// whose length runs past the face list steps over what it covers.
TEST_F(Read3ds, TheScanGoesOnFromTheByteAfterTheLastFaceRecord) {
    struct Case {
        const char* what;
        Bytes file;
        std::uint16_t vertices;
        std::vector<Face> faces;
    };
    const Bytes group_body = concat({{'m', 0}, {1, 0, 0, 0}});
    const Bytes material_group = chunk(0x4130, group_body);
    // The faces of second and third list their indices in different orders, so the expected faces
    // show which object was read as well as how far it was raised.
    const Bytes second = mesh_object("second", other_triangle, {{1, 2, 0}});
    const Bytes third = mesh_object("third", unit_triangle, {{2, 0, 1}});
    // Its length takes in the end of the face list and the whole of the next object.
    const Bytes group_over_second =
        chunk_with_length(0x4130, static_cast<std::uint32_t>(material_group.size() + second.size()),
                          group_body);
    const auto first_with = [](const Bytes& face_list_sub_chunks) {
        return object("first", mesh(concat({vertex_list(unit_triangle),
                                            face_list({{0, 1, 2}}, face_list_sub_chunks)})));
    };
    // In the first row third comes after 6 vertices, so {2, 0, 1} becomes {8, 6, 7}. In the second
    // row the group claims 12 + 79 = 91 bytes, its own size and that of second, so third follows
    // directly on first and becomes {5, 3, 4}.
    const Case cases[] = {
        {"an object among the sub-chunks of the face list is the next object",
         file_of(concat({first_with(concat({material_group, second})), third})),
         9, {{0, 1, 2}, {4, 5, 3}, {8, 6, 7}}},
        {"a sub-chunk that runs past the face list steps over the object it covers",
         file_of(concat({first_with(group_over_second), second, third})),
         6, {{0, 1, 2}, {5, 3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read(c.file);
        EXPECT_EQ(store->vertex_count, c.vertices);
        expect_faces(c.faces);
    }
}

TEST_F(Read3ds, ChunksAroundTheEditorChunkAreSteppedOverAndTheScanEndsWithTheMainChunk) {
    const Bytes version = chunk(0x0002, {3, 0, 0, 0});
    // An object chunk inside the keyframer chunk after the editor chunk is stepped over with
    // the keyframer, and one after the main chunk lies outside the file's objects.
    const Bytes keyframer = chunk(0xB000, mesh_object("hidden", other_triangle, {{0, 1, 2}}));
    // Only object "a" may count. A scan that searched for object ids instead of stepping by chunk
    // lengths would also find "hidden", and one that ignored the main chunk's length would find
    // "outside".
    const Bytes file = concat({main_chunk(concat({version,
                                                   editor(mesh_object("a", unit_triangle, {{0, 1, 2}})),
                                                   keyframer})),
                               mesh_object("outside", other_triangle, {{0, 1, 2}})});
    read(file);
    EXPECT_EQ(store->vertex_count, 3);
    expect_faces({{0, 1, 2}});
}

TEST_F(Read3ds, ObjectChunkBehindTheEditorChunkInsideTheMainChunkIsRead) {
    // The scan runs to the end of the main chunk, not of the editor chunk.
    read(main_chunk(concat({editor(mesh_object("a", unit_triangle, {{0, 1, 2}})),
                            mesh_object("b", other_triangle, {{2, 1, 0}})})));
    EXPECT_EQ(store->vertex_count, 6);
    expect_faces({{0, 1, 2}, {5, 4, 3}});
}

TEST_F(Read3ds, ChunksBetweenVertexListAndFaceListAreSteppedOver) {
    const Bytes mapping = chunk(0x4140, concat({{3, 0}, Bytes(24, 0)}));
    // The filler 0x41 is the high byte of the mesh, vertex list and face list ids, so a scan that
    // moved byte by byte could take this data for chunks.
    const Bytes local_axes = chunk(0x4160, Bytes(48, 0x41));
    const Bytes unknown = chunk(0x1234, {0x20, 0x41, 1, 0});  // looks like a face list id inside
    read(file_of(object("o", mesh(concat({vertex_list(unit_triangle), mapping, local_axes, unknown,
                                          face_list({{2, 0, 1}})})))));
    EXPECT_EQ(store->vertex_count, 3);
    expect_faces({{2, 0, 1}});
}

// The first read leaves 3 vertices and 1 face, so the zeros at the end show that the totals are
// reset even when no object is found.
TEST_F(Read3ds, EditorChunkWithoutObjectsGivesAnEmptyMeshOverAnEarlierOne) {
    read(file_of(mesh_object("a", unit_triangle, {{0, 1, 2}})));
    read(file_of(concat({chunk(0x3D3E, {3, 0, 0, 0}), chunk(0xAFFF, chunk(0xA000, {'m', 0}))})));
    EXPECT_EQ(store->vertex_count, 0);
    EXPECT_EQ(store->face_count, 0);
}

TEST_F(Read3ds, ObjectNamesOfAnyLengthAreSkipped) {
    // Length 0 leaves just the terminating zero byte, and 255 and 1000 show that the name is
    // followed to its zero byte without a short limit.
    for (std::size_t length : {0u, 1u, 10u, 255u, 1000u}) {
        SCOPED_TRACE(length);
        // Name bytes that look like chunk ids must not matter.
        const std::string name(length, '\x41');
        read(file_of(mesh_object(name, unit_triangle, {{0, 1, 2}})));
        EXPECT_EQ(store->vertex_count, 3);
        expect_faces({{0, 1, 2}});
    }
}

TEST_F(Read3ds, VertexRecordsAreCopiedBitForBit) {
    // Values that a conversion or a float comparison could change or hide: a negative zero, a
    // signalling NaN, the smallest subnormal and minus infinity, beside ordinary numbers.
    const std::vector<Vector3> odd = {
        {-0.0f, std::bit_cast<float>(0x7FA00001u), std::bit_cast<float>(0x00000001u)},
        {std::bit_cast<float>(0xFF800000u), 1.0e38f, -3.25f},
        {0.1f, 0.2f, 0.3f}};
    read(file_of(mesh_object("o", odd, {{0, 1, 2}})));
    ASSERT_EQ(store->vertex_count, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Stepping from x to y and z relies on the three floats lying next to each other in
        // Vector3.
        const float* got = &store->model_vertices[i].x;
        const float want[3] = {odd[i].x, odd[i].y, odd[i].z};
        for (int k = 0; k < 3; ++k) {
            // Compared as integers, because a NaN differs even from itself and -0 equals 0 as
            // floats.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got[k]), std::bit_cast<std::uint32_t>(want[k]))
                << "vertex " << i << " component " << k;
        }
    }
}

// The objects without a mesh stand before and between the others and must not shift the indices:
// "b" is raised by the 3 vertices of "a" alone.
TEST_F(Read3ds, ObjectsWithoutATriangleMeshArePassedOver) {
    const Bytes light = object("Light01", chunk(0x4600, concat({Bytes(12, 0), chunk(0x4610, Bytes(12, 0))})));
    const Bytes camera = object("Camera01", chunk(0x4700, Bytes(32, 0)));
    read(file_of(concat({light, mesh_object("a", unit_triangle, {{0, 1, 2}}), camera,
                         mesh_object("b", other_triangle, {{0, 2, 1}})})));
    EXPECT_EQ(store->vertex_count, 6);
    expect_faces({{0, 1, 2}, {3, 5, 4}});
}

// The object without faces still takes up vertices 0 to 2. If it were dropped, or not counted in
// the offset, the face of "b" would come out as {0, 1, 2}.
TEST_F(Read3ds, MeshWithoutFaceListKeepsItsVerticesAndLaterIndicesCountThem) {
    const Bytes points = object("Line02", mesh(concat({vertex_list(other_triangle), chunk(0x4160, Bytes(48, 0))})));
    read(file_of(concat({points, mesh_object("b", unit_triangle, {{0, 1, 2}})})));
    ASSERT_EQ(store->vertex_count, 6);
    expect_vertex(0, other_triangle[0]);
    expect_vertex(3, unit_triangle[0]);
    expect_faces({{3, 4, 5}});
}

// The second file is smaller than the first, so totals that were added up or left over would show
// as more than 3 vertices and 1 face.
TEST_F(Read3ds, EveryRunRebuildsTheMeshFromTheFirstElement) {
    read(file_of(concat({mesh_object("a", other_triangle, {{0, 1, 2}}),
                         mesh_object("b", other_triangle, {{0, 1, 2}})})));
    read(file_of(mesh_object("c", unit_triangle, {{2, 1, 0}})));
    EXPECT_EQ(store->vertex_count, 3);
    expect_vertex(0, unit_triangle[0]);
    expect_faces({{2, 1, 0}});
}

}  // namespace
