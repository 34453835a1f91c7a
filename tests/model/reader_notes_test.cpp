// What the readers say about a file besides its mesh: every place where they stopped or left
// part of it out, with the reason, and the objects they passed over. What they read stays as
// it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/read_3ds.h"
#include "model/read_asc.h"
#include "read_3ds_chunks.h"
#include "scene/scene_store.h"
#include "support/exact_copy.h"

namespace {

// A box of 8 vertices and 12 faces; with a bad face, face 7 names vertex 8.
Bytes box_object(const std::string& name, bool bad_face) {
    // The 8 corners are a unit cube and the 12 faces only have to be countable and in range, so
    // several repeat an index and they don't form a real surface.
    std::vector<Vector3> corners;
    // Bits 0, 1 and 2 of i become x, y and z, so i = 6 gives (0, 1, 1).
    for (int i = 0; i < 8; ++i) corners.push_back({float(i & 1), float(i >> 1 & 1), float(i >> 2)});
    std::vector<Face> faces;
    // The remainder keeps the first index below 8 for all 12 faces: face 11 starts at vertex 3.
    for (std::uint16_t i = 0; i < 12; ++i) faces.push_back({static_cast<std::uint16_t>(i % 8), 1, 2});
    // Eight corners are numbered 0 to 7, so 8 is the first index out of range.
    if (bad_face) faces[7].b = 8;
    return mesh_object(name, corners, faces);
}

// Only the counts matter here, so every vertex is the origin and every face names vertex 0; n must
// be at least 1 for those faces to be valid.
Bytes sized_object(std::uint16_t n, std::uint16_t m) {
    return object("big", mesh(concat({vertex_list(std::vector<Vector3>(n, Vector3{0, 0, 0})),
                                      face_list(std::vector<Face>(m, Face{0, 0, 0}))})));
}

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Both readers share one signature, so a single table can drive them through the function pointer.
struct NoteCase {
    const char* what;
    ReadReport (*reader)(std::span<const std::uint8_t>, SceneStore&);
    Bytes file;
    std::uint16_t vertices;
    std::uint16_t faces;
    std::vector<std::string> cuts;
    std::vector<std::string> passed_over;
};

// The last chunk is the second box's face list, 8 + 12 x 8 = 104 bytes starting at byte 360.
// Dropping 100 leaves 4 of them, less than the 6 bytes of a chunk header.
Bytes cut_in_second_object() {
    const Bytes whole = file_of(concat({box_object("box01", false), box_object("box02", false)}));
    return Bytes(whole.begin(), whole.end() - 100);
}

TEST(ReaderNotes, SayWhatWasLeftOutAndWhy) {
    const Bytes light = object("Camera01", chunk(0x4700, Bytes(32, 0)));
    // In the vertex limit case 40,000 + 40,000 passes 65,535. In the face limit case 40,000 +
    // 30,000 does, and the third object is not read although its single face would still fit:
    // reading ends at the first object that goes over.
    const NoteCase cases[] = {
        {"a complete file says nothing", read_3ds, file_of(box_object("box01", false)), 8, 12, {}, {}},
        {"a face outside its object skips the object",
         read_3ds, file_of(box_object("box02", true)), 0, 0,
         {"object \"box02\": face 7 names vertex 8 of 8; object skipped"}, {}},
        {"the object after a skipped one is read",
         read_3ds, file_of(concat({box_object("box02", true), box_object("box03", false)})), 8, 12,
         {"object \"box02\": face 7 names vertex 8 of 8; object skipped"}, {}},
        {"objects past the vertex limit",
         read_3ds, file_of(concat({sized_object(40'000, 1), sized_object(40'000, 1)})), 40'000, 1,
         {"the total would pass 65,535 vertices: 1 object of 2 read"}, {}},
        {"objects past the face limit",
         read_3ds, file_of(concat({sized_object(3, 40'000), sized_object(3, 30'000), sized_object(3, 1)})), 3, 40'000,
         {"the total would pass 65,535 faces: 1 object of 3 read"}, {}},
        {"an object without a mesh is passed over",
         read_3ds, file_of(concat({light, box_object("box01", false)})), 8, 12, {},
         {"object \"Camera01\": no triangle mesh"}},
        {"a file cut inside an object keeps the objects before it",
         read_3ds, cut_in_second_object(), 8, 12,
         {"read 8 vertices and 12 faces, then stopped: the chunk header at byte 360 is cut off by the end of the "
          "file"}, {}},
        {"ASC vertex count over 65,535",
         read_asc, text("Vertices: 70000 Faces: 1\nVertex list:\nVertex 0: X:1 Y:1 Z:1\n"), 0, 0,
         {"ASC: \"Vertices: 70000\" is over 65,535; nothing read"}, {}},
        {"ASC vertex count of 65,536 does not wrap to 0",
         read_asc, text("Vertices: 65536 Faces: 0\nVertex list:\nVertex 0: X:1 Y:1 Z:1\n"), 0, 0,
         {"ASC: \"Vertices: 65536\" is over 65,535; nothing read"}, {}},
        {"ASC declared vertices past the list keep the faces within it",
         read_asc, text("Vertices: 5 Faces: 2\nVertex list:\nVertex 0: X:1 Y:1 Z:1\nVertex 1: X:2 Y:1 Z:1\n"
                        "Vertex 2: X:1 Y:2 Z:1\nFace list:\nFace 0: A:0 B:1 C:2 AB:1\nFace 1: A:0 B:1 C:4 AB:1\n"), 3, 1,
         {"ASC: \"Vertices: 5\", but the text holds 3 vertices",
          "ASC: 1 of 2 faces names a vertex past the 3 read; dropped"}, {}},
        {"ASC declared faces past the list",
         read_asc, text("Vertices: 3 Faces: 4\nVertex list:\nVertex 0: X:1 Y:1 Z:1\nVertex 1: X:2 Y:1 Z:1\n"
                        "Vertex 2: X:1 Y:2 Z:1\nFace list:\nFace 0: A:0 B:1 C:2\n"), 3, 1,
         {"ASC: \"Faces: 4\", but the text holds 1 face"}, {}},
    };
    // The store is shared by all cases, so the second one, expecting 0 and 0, also shows that the
    // 8 vertices and 12 faces of the first are gone.
    auto store = make_scene_store();
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadReport report = c.reader(ExactCopy(c.file).span(), *store);
        EXPECT_EQ(store->vertex_count, c.vertices);
        EXPECT_EQ(store->face_count, c.faces);
        // Whole lists are compared, so wording and order count, and an empty list demands silence.
        EXPECT_EQ(report.cuts, c.cuts);
        EXPECT_EQ(report.passed_over, c.passed_over);
    }
}

}  // namespace
