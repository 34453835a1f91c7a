// Hostile and broken files: the readers never read outside the data nor write beyond the
// mesh arrays, stop with what they have read, and leave only faces that name read vertices.
// What each case leaves out, the readers' reports say (reader_notes_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/read_3ds.h"
#include "model/read_asc.h"
#include "read_3ds_chunks.h"
#include "scene/scene_store.h"
#include "support/exact_copy.h"
#include "support/mesh_expectations.h"

namespace {

// The totals one read must leave in the store. Both are 16-bit, so 65,535 is the largest total a
// case can state, and the cases on overfull totals work right at that limit.
struct Expected {
    std::uint16_t vertices;
    std::uint16_t faces;
};

// The readers see the input as an exact copy, so that the sanitizer build catches a read one
// byte past the end.
void expect_read(ReadReport (*reader)(std::span<const std::uint8_t>, SceneStore&), const Bytes& input,
                 Expected expected, SceneStore& store) {
    // A mesh left by an earlier read must not survive into the result.
    store.vertex_count = 999;
    // No case in these tests expects 999, so a reader that returns early without setting the
    // totals fails even where {0, 0} is expected.
    store.face_count = 999;
    // The temporary copy lives until the end of this statement: the span is valid for the whole
    // call and no longer, and the checks below look only at the store.
    reader(ExactCopy(input).span(), store);
    EXPECT_EQ(store.vertex_count, expected.vertices);
    EXPECT_EQ(store.face_count, expected.faces);
    // Right totals alone would not show a kept face whose index lies beyond the vertices read.
    expect_faces_name_read_vertices(store);
}

// The sound building block of the cases: it adds 3 vertices and 1 face. An expected {6, 2} around
// a broken object therefore means that both sound neighbours were read and the broken one added
// nothing.
Bytes triangle_object(const std::string& name) { return mesh_object(name, unit_triangle, {{0, 1, 2}}); }

// An object of n vertices (all zero) and m faces (0, 0, 0).
Bytes sized_object(std::uint16_t n, std::uint16_t m) {
    // Each face names vertex 0, so the faces are valid for any n above 0 and only the sizes decide
    // what is kept.
    return object("big", mesh(concat({vertex_list(std::vector<Vector3>(n, Vector3{0, 0, 0})),
                                      face_list(std::vector<Face>(m, Face{0, 0, 0}))})));
}

// Overwrites the count but leaves the chunk length true to the records present, so that count and
// length contradict each other.
Bytes vertex_list_claiming(std::uint16_t count, const std::vector<Vector3>& present) {
    Bytes list = vertex_list(present);
    // The chunk header takes bytes 0 to 5 (id, then length), so the count sits in bytes 6 and 7,
    // low byte first: 1000 is 0x03E8 and is stored as E8 03.
    list[6] = static_cast<std::uint8_t>(count);
    list[7] = static_cast<std::uint8_t>(count >> 8);
    return list;
}

// Like vertex_list_claiming, with a single record present: the chunk stays 16 bytes long (6
// header, 2 count, 8 record) whatever count it claims.
Bytes face_list_claiming(std::uint16_t count) {
    Bytes list = face_list({{0, 1, 2}});
    list[6] = static_cast<std::uint8_t>(count);
    list[7] = static_cast<std::uint8_t>(count >> 8);
    return list;
}

struct Case3ds {
    const char* what;
    Bytes file;
    Expected expected;
};

// Two outcomes are told apart here. A broken chunk length or a count past its records ends the
// scan, and the objects already read stay. A face index outside its object or an object without a
// mesh costs only that object, so a sound object placed behind it must still be counted.
TEST(Malformed3ds, EachCaseKeepsWhatCameBeforeTheFault) {
    const Bytes good = triangle_object("good");
    const Bytes light = object("light", chunk(0x4600, Bytes(12, 0)));
    // The numbers in the rows: 6 + 6 + good.size() covers the main header, the editor header and
    // the first object, so "beyond" lies outside the main chunk. 12'008 is 6 + 2 + 1000 * 12, a
    // vertex list length that agrees with its count of 1000 (E8 03) although only 36 bytes of
    // records follow. 40,000 + 30,000 exceeds 65,535, so the second object is left out whole,
    // vertices and faces together; 65,000 + 535 meets the limit exactly and is kept.
    const Case3ds cases[] = {
        {"empty file", {}, {0, 0}},
        {"one byte", {0x4D}, {0, 0}},
        {"main header cut", {0x4D, 0x4D, 85, 0}, {0, 0}},
        {"main length below 6", chunk_with_length(0x4D4D, 5, editor(good)), {0, 0}},
        {"main length past the end is read up to the end",
         chunk_with_length(0x4D4D, 0xFFFFFFF0u, editor(good)), {3, 1}},
        {"main length shorter than the objects ends the scan there",
         chunk_with_length(0x4D4D, 6 + 6 + static_cast<std::uint32_t>(good.size()),
                           concat({editor(concat({good, triangle_object("beyond")}))})), {3, 1}},
        {"missing editor chunk", main_chunk(good), {0, 0}},
        {"chunk length 0 before the objects", file_of(concat({chunk_with_length(0xAFFF, 0, {}), good})), {0, 0}},
        {"chunk length 5 after an object", file_of(concat({good, chunk_with_length(0xAFFF, 5, {}), good})), {3, 1}},
        {"chunk length past the end", file_of(concat({chunk_with_length(0xAFFF, 0x7FFFFFFF, {}), good})), {0, 0}},
        {"object length past the end", concat({chunk_with_length(0x4D4D, 1000, chunk_with_length(0x3D3D, 1000,
             chunk_with_length(0x4000, 1000, concat({{0}, mesh(concat({vertex_list(unit_triangle),
                 face_list({{0, 1, 2}})}))}))))}), {3, 1}},
        {"object without a triangle mesh", file_of(concat({light, good})), {3, 1}},
        {"object name without its zero byte", file_of(chunk(0x4000, Bytes(20, 'n'))), {0, 0}},
        {"mesh without a vertex list", file_of(concat({object("o", mesh(face_list({{0, 1, 2}}))), good})), {3, 1}},
        {"mesh without a face list", file_of(concat({object("o", mesh(vertex_list(other_triangle))), good})), {6, 1}},
        {"face list before the vertex list",
         file_of(object("o", mesh(concat({face_list({{0, 1, 2}}), vertex_list(unit_triangle)})))), {3, 0}},
        {"vertex count past its records", file_of(concat({good, object("o", mesh(concat({
             vertex_list_claiming(1000, unit_triangle), face_list({{0, 1, 2}})})))})), {3, 1}},
        {"vertex records past the end of the data",
         chunk_with_length(0x4D4D, 100'000, chunk_with_length(0x3D3D, 100'000, concat({good,
             chunk_with_length(0x4000, 100'000, concat({{'o', 0}, chunk_with_length(0x4100, 100'000,
                 chunk_with_length(0x4110, 12'008, concat({{0xE8, 0x03}, Bytes(36, 0)})))}))}))),
         {3, 1}},
        {"vertex list too short for its count", file_of(object("o", mesh(chunk(0x4110, {3})))), {0, 0}},
        {"face count past its records", file_of(concat({good, object("o", mesh(concat({
             vertex_list(unit_triangle), face_list_claiming(1000)})))})), {3, 1}},
        // An index equal to its object's vertex count names no vertex of the object. The object
        // is skipped and the scan goes on after its face records.
        {"first face index equal to its object's vertex count",
         file_of(concat({good, mesh_object("o", unit_triangle, {{3, 1, 2}}), good})), {6, 2}},
        {"second face index equal to its object's vertex count",
         file_of(concat({good, mesh_object("o", unit_triangle, {{0, 3, 2}}), good})), {6, 2}},
        {"face index outside its object", file_of(concat({good, mesh_object("o", unit_triangle, {{0, 1, 3}}), good})),
         {6, 2}},
        {"vertex total past 65,535", file_of(concat({sized_object(40'000, 1), sized_object(30'000, 1)})), {40'000, 1}},
        {"face total past 65,535", file_of(concat({sized_object(3, 40'000), sized_object(3, 30'000)})), {3, 40'000}},
        {"totals of exactly 65,535", file_of(concat({sized_object(65'000, 65'000), sized_object(535, 535)})),
         {65'535, 65'535}},
    };
    auto store = make_scene_store();
    for (const Case3ds& c : cases) {
        // The checks sit in a shared helper, so a failure would not tell its row without this
        // trace.
        SCOPED_TRACE(c.what);
        expect_read(read_3ds, c.file, c.expected, *store);
    }
}

// The length fields are never adjusted to the cut: in each shortened copy the main chunk still
// claims the full size, and the reader has to stop at the end of the data instead. The 54 bytes
// taken off for the first object are its last chunk, 6 of header and 48 of body, which follows the
// face list.
TEST(Malformed3ds, TruncationAtEveryByteKeepsTheCompleteObjects) {
    const Bytes light = object("light", chunk(0x4600, Bytes(12, 0)));
    const Bytes first = object("first", mesh(concat({vertex_list(unit_triangle), face_list({{0, 1, 2}}),
                                                      chunk(0x4160, Bytes(48, 0))})));
    const Bytes points = object("points", mesh(vertex_list(other_triangle)));
    const Bytes second = triangle_object("second");
    const Bytes keyframer = chunk(0xB000, Bytes(30, 0));
    const Bytes file = main_chunk(concat({editor(concat({light, first, points, second})), keyframer}));
    // An object with faces is complete once its last face record is in (what follows it may
    // be cut); one without faces once its mesh chunk is in.
    const std::size_t first_done = 12 + light.size() + first.size() - 54;
    // With these names light takes 30 bytes, first 132 and points 63. After the 12 bytes of the
    // main and editor headers, first_done is 120 and points_done is 237.
    const std::size_t points_done = 12 + light.size() + first.size() + points.size();
    // Nothing follows the face list of the last object, so its end is also the end of its last
    // face record: 237 + 79 = 316.
    const std::size_t second_done = points_done + second.size();
    auto store = make_scene_store();
    // Both ends are included: length 0 is the empty input, and the full size checks the uncut file
    // against the same formula.
    for (std::size_t length = 0; length <= file.size(); ++length) {
        SCOPED_TRACE(length);
        // Each comparison adds 0 or 1. A cut at 240 bytes has passed first_done and points_done
        // but not second_done, which gives one object with faces, two vertex lists and so {6, 1}.
        const int with_faces = (length >= first_done) + (length >= second_done);
        const int vertex_lists = with_faces + (length >= points_done);
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        expect_read(read_3ds, cut, {static_cast<std::uint16_t>(3 * vertex_lists), static_cast<std::uint16_t>(with_faces)},
                    *store);
    }
}

// Copies the characters alone, without a terminating zero, so a text reader that relies on one
// would run past the end of the exact copy.
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The expected totals are worked out by searching this text, so a change to it must keep one "Z:"
// per vertex and a space before the third index of each face. That index must also stay a single
// digit, since its first digit is taken for its last.
constexpr std::string_view small_asc =
    "Tri-mesh, Vertices: 3     Faces: 2\r\n"
    "Vertex list:\r\n"
    "Vertex 0:  X:0.5     Y:-1     Z:2\r\n"
    "Vertex 1:  X:1     Y:0     Z:-.25\r\n"
    "Vertex 2:  X:0     Y:1     Z:0\r\n"
    "Face list:\r\n"
    "Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1\r\n"
    "Face 1:    A:2 B:1 C:0 AB:1 BC:1 CA:1\r\n";

TEST(MalformedAsc, TextEndingInsideEverySearchKeepsWhatWasRead) {
    // A vertex is read once the first character of its z coordinate is in, a face once the
    // last digit of its third index is in.
    std::vector<std::size_t> z_starts, third_indices;
    for (std::size_t at = small_asc.find("Z:"); at != std::string_view::npos; at = small_asc.find("Z:", at + 1)) {
        z_starts.push_back(at + 2);
    }
    for (std::size_t at = small_asc.find("C:"); at != std::string_view::npos; at = small_asc.find("C:", at + 1)) {
        // "C:" also occurs inside "BC:1", which is no vertex index; only the one after a space
        // counts.
        if (small_asc[at - 1] == ' ') third_indices.push_back(at + 2);
    }
    // These two checks guard the test itself: if the searches missed a position, the loop below
    // would demand wrong totals at many lengths.
    ASSERT_EQ(z_starts.size(), 3u);
    ASSERT_EQ(third_indices.size(), 2u);
    auto store = make_scene_store();
    for (std::size_t length = 0; length <= small_asc.size(); ++length) {
        SCOPED_TRACE(length);
        std::uint16_t vertices = 0, faces = 0;
        // A cut of some length holds the indices below it, hence the strict comparison. The first
        // z digit stands at index 82, so 82 bytes give no vertex and 83 give one.
        for (std::size_t at : z_starts) vertices += length > at;
        for (std::size_t at : third_indices) faces += length > at;
        expect_read(read_asc, text(small_asc.substr(0, length)), {vertices, faces}, *store);
    }
}

// The texts are string literals, which outlive the test, so a view is enough here where Case3ds
// has to own its bytes.
struct CaseAsc {
    const char* what;
    std::string_view text;
    Expected expected;
};

// Unlike in the 3DS cases, a face with a bad index costs only that face: the faces before and
// after it stay, and so do all the vertices.
TEST(MalformedAsc, EachCaseKeepsWhatWasRead) {
    // How the numbers come about: the last nine digits of 1000000002 and of 9000000002 both give
    // 2. Cut to 16 bits, 65537 would become 1 and 65536 would become 0, so a wrapped count would
    // let one vertex through where none is expected. With 5 vertices declared and 2 listed, index
    // 4 is below the declared count but names nothing read, so that face goes.
    const CaseAsc cases[] = {
        {"empty", "", {0, 0}},
        {"one byte", "7", {0, 0}},
        {"no keywords", "just some text 1 2 3", {0, 0}},
        {"vertex count with ten digits counts its last nine",
         "Vertices: 1000000002 Faces: 0\nVertex list:\nVertex 0: X:1 Y:1 Z:1\nVertex 1: X:2 Y:2 Z:2\nFace list:\n",
         {2, 0}},
        {"index with ten digits counts its last nine",
         "Vertices: 3 Faces: 1\nVertex list:\nVertex 0: X:0 Y:0 Z:0\nVertex 1: X:0 Y:0 Z:0\n"
         "Vertex 2: X:0 Y:0 Z:0\nFace list:\nFace 0: A:0 B:1 C:9000000002\n",
         {3, 1}},
        {"counts over 65,535 are refused, not wrapped",
         "Vertices: 65537 Faces: 65536\nVertex list:\nVertex 0: X:1 Y:1 Z:1\nFace list:\nFace 0: A:0 B:0 C:0\n",
         {0, 0}},
        {"more vertices declared than listed keeps the faces within the list",
         "Vertices: 5 Faces: 2\nVertex list:\nVertex 0: X:1 Y:1 Z:1\n"
         "Vertex 1: X:1 Y:1 Z:1\nFace list:\nFace 0: A:0 B:1 C:1\nFace 1: A:0 B:1 C:4\n", {2, 1}},
        {"more faces declared than listed", "Vertices: 2 Faces: 9\nVertex list:\nVertex 0: X:1 Y:1 Z:1\n"
         "Vertex 1: X:1 Y:1 Z:1\nFace list:\nFace 0: A:0 B:1 C:1 AB:1\nFace 1: A:1 B:0 C:0 AB:1\n", {2, 2}},
        {"face index beyond the vertices drops that face", "Vertices: 3 Faces: 3\nVertex list:\nVertex 0: X:1 Y:1 Z:1\n"
         "Vertex 1: X:1 Y:1 Z:1\nVertex 2: X:1 Y:1 Z:1\nFace list:\nFace 0: A:0 B:1 C:2 AB:1\n"
         "Face 1: A:0 B:3 C:2 AB:1\nFace 2: A:0 B:1 C:2 AB:1\n", {3, 2}},
        // An index equal to the vertex count names no vertex read.
        {"first face index equal to the vertex count drops that face", "Vertices: 3 Faces: 3\nVertex list:\n"
         "Vertex 0: X:1 Y:1 Z:1\nVertex 1: X:1 Y:1 Z:1\nVertex 2: X:1 Y:1 Z:1\nFace list:\nFace 0: A:0 B:1 C:2 AB:1\n"
         "Face 1: A:3 B:1 C:2 AB:1\nFace 2: A:0 B:1 C:2 AB:1\n", {3, 2}},
        {"third face index equal to the vertex count drops that face", "Vertices: 3 Faces: 3\nVertex list:\n"
         "Vertex 0: X:1 Y:1 Z:1\nVertex 1: X:1 Y:1 Z:1\nVertex 2: X:1 Y:1 Z:1\nFace list:\nFace 0: A:0 B:1 C:2 AB:1\n"
         "Face 1: A:0 B:1 C:3 AB:1\nFace 2: A:0 B:1 C:2 AB:1\n", {3, 2}},
        {"no face count", "Vertices: 3 Vertex list: Vertex 0: X:1 Y:1 Z:1", {0, 0}},
        {"no vertex list header", "Vertices: 1 Faces: 0", {0, 0}},
        {"vertex without its z", "Vertices: 1 Faces: 0\nVertex list:\nVertex 0: X:1 Y:1", {0, 0}},
        {"coordinate letter without a number", "Vertices: 1 Faces: 0\nVertex list:\nVertex 0: X:1 Y:1 Z:", {0, 0}},
        {"face list header missing", "Vertices: 1 Faces: 1\nVertex list:\nVertex 0: X:1 Y:1 Z:1\n", {1, 0}},
        {"face with two indices", "Vertices: 1 Faces: 1\nVertex list:\nVertex 0: X:1 Y:1 Z:1\nFace list:\nFace 0: A:0 B:0",
         {1, 0}},
    };
    auto store = make_scene_store();
    for (const CaseAsc& c : cases) {
        SCOPED_TRACE(c.what);
        expect_read(read_asc, text(c.text), c.expected, *store);
    }
}

}  // namespace
