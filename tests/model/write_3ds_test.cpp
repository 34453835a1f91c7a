/*
 * Checks build_3ds_file from two sides: its bytes against sizes and contents worked out by hand,
 * and its output fed through read_3ds to get the same mesh back. The small helpers read and write
 * little-endian values, so the byte checks don't depend on the host's byte order. The meshes range
 * from empty to the highest counts 16 bits can hold.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "scene/scene_store.h"
#include "model/builtin_objects.h"
#include "model/model_writers.h"
#include "model/read_3ds.h"
#include "support/random_mesh.h"

namespace {

// Low byte first: 0x15, 0, 0x14, 0 gives 1,310,741. The top byte is made unsigned before its
// shift, since a value of 0x80 or more would reach the sign bit of an int. The offset is not
// checked, so callers assert the size first.
std::uint32_t dword_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::uint16_t word_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Pushes the low byte first: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
void append_float(std::vector<std::uint8_t>& bytes, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// A chunk's size counts its own 6-byte header and everything nested in it, so the sizes shrink
// inwards: 121, 115, 109, then 102 after the object's header and its one name byte.
TEST(Build3dsFile, TheTetrahedronIsOneNestedChainOf121Bytes) {
    // Its box is already -1 to 1, so normalisation changes no byte count and leaves the
    // stored coordinates but for the error of the reciprocal estimate.
    auto store = make_scene_store();
    load_tetrahedron_object(*store);

    // clang-format off
    std::vector<std::uint8_t> expected = {
        0x4D, 0x4D, 121, 0, 0, 0,  // main chunk: the whole file
        0x3D, 0x3D, 115, 0, 0, 0,  // 35 + 48 + 32
        0x00, 0x40, 109, 0, 0, 0,  // object: 29 + 48 + 32
        0,                         // empty name
        0x00, 0x41, 102, 0, 0, 0,  // triangle mesh: 22 + 48 + 32
        0x10, 0x41, 56, 0, 0, 0,   // vertex list: 8 + 48
        4, 0};
    for (float c : {-1.f, -1.f, 1.f,  1.f, -1.f, 1.f,  0.f, 1.f, 0.f,  0.f, -1.f, -1.f}) {
        append_float(expected, c);
    }
    // Each face takes four words, its three indices and a zero word, so 4 faces fill 32 bytes.
    const std::vector<std::uint8_t> face_list = {
        0x20, 0x41, 40, 0, 0, 0,  // face list: 8 + 32
        4, 0,
        0, 0,  2, 0,  1, 0,  0, 0,
        3, 0,  2, 0,  0, 0,  0, 0,
        1, 0,  2, 0,  3, 0,  0, 0,
        0, 0,  1, 0,  3, 0,  0, 0};
    // clang-format on
    expected.insert(expected.end(), face_list.begin(), face_list.end());

    const std::vector<std::uint8_t> bytes = build_3ds_file(*store);
    ASSERT_EQ(bytes.size(), 121u);
    EXPECT_EQ(dword_at(bytes, 2), 121u);
    EXPECT_EQ(dword_at(bytes, 27), 56u);
    EXPECT_EQ(bytes, expected);
}

// The fixed part is 41 bytes, a vertex adds 12 and a face 8, so the file is 41 + 20 x 65,535 =
// 1,310,741 bytes.
TEST(Build3dsFile, TheLargestMeshFillsItsOffsetTable) {
    auto store = make_scene_store();
    // Setting the counts is enough, as the checks look at sizes, ids and counts but not at
    // coordinates or indices.
    store->vertex_count = 65'535;
    store->face_count = 65'535;
    const std::vector<std::uint8_t> bytes = build_3ds_file(*store);
    ASSERT_EQ(bytes.size(), 1'310'741u);
    EXPECT_EQ(dword_at(bytes, 2), 1'310'741u);
    EXPECT_EQ(dword_at(bytes, 8), 1'310'735u);
    EXPECT_EQ(dword_at(bytes, 14), 1'310'729u);
    EXPECT_EQ(dword_at(bytes, 21), 1'310'722u);
    EXPECT_EQ(word_at(bytes, 25), 0x4110);
    EXPECT_EQ(dword_at(bytes, 27), 8u + 12u * 65'535u);
    EXPECT_EQ(word_at(bytes, 31), 65'535);
    // The vertex list starts at byte 25, and its header and count take 8 bytes, so its data runs
    // from 33.
    const std::size_t face_list = 33 + 12 * 65'535;
    EXPECT_EQ(word_at(bytes, face_list), 0x4120);
    EXPECT_EQ(dword_at(bytes, face_list + 2), 8u + 8u * 65'535u);
    EXPECT_EQ(word_at(bytes, face_list + 6), 65'535);
}

TEST(Build3dsFile, ReadsBackToExactlyTheExportedMesh) {
    auto store = make_scene_store();
    std::mt19937 random(5);
    fill_random_mesh(*store, 65'535, 40'000, random);
    // A negative zero, a subnormal and a value near the float limit would expose any arithmetic or
    // text step on the way.
    store->model_vertices[1] = {-0.0f, 1e-40f, -3.0e38f};

    auto back = make_scene_store();
    read_3ds(build_3ds_file(*store), *back);
    ASSERT_EQ(back->vertex_count, store->vertex_count);
    ASSERT_EQ(back->face_count, store->face_count);
    // Compares bits, because == would accept 0.0 in place of -0.0.
    EXPECT_EQ(std::memcmp(back->model_vertices, store->model_vertices, 65'535 * sizeof(Vector3)),
              0);
    EXPECT_EQ(std::memcmp(back->faces, store->faces, 40'000 * sizeof(Face)), 0);
}

TEST(Build3dsFile, AnEmptyMeshReadsBackEmpty) {
    auto store = make_scene_store();
    const std::vector<std::uint8_t> bytes = build_3ds_file(*store);
    EXPECT_EQ(bytes.size(), 41u);
    auto back = make_scene_store();
    // Stale counts, so that a reader leaving them untouched would fail.
    back->vertex_count = 3;
    back->face_count = 1;
    read_3ds(bytes, *back);
    EXPECT_EQ(back->vertex_count, 0);
    EXPECT_EQ(back->face_count, 0);
}

}  // namespace
