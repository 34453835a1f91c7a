// A small 3DS file written by the test itself: one object of five vertices and three faces,
// counts that no built-in object has, so a test can tell which mesh the store holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "scene/scene_types.h"

inline const std::vector<Vector3> small_model_vertices = {
    {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 1.0f}, {2.0f, 1.0f, 3.0f},
};
inline const std::vector<Face> small_model_faces = {{0, 1, 2}, {0, 2, 3}, {1, 4, 2}};

inline std::vector<std::uint8_t> small_model_3ds() {
    std::vector<std::uint8_t> bytes;
    // Low byte first, as 3DS files are little-endian.
    auto put16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    // A chunk's size counts its own 6-byte header (id and size) and everything nested in it, so
    // the sizes are worked out from the inside outwards. The lists add a 2-byte count: 8 + 12 * 5
    // = 68 for the vertices and 8 + 8 * 3 = 32 for the faces, then 106, 113 and 119, and 125 for
    // the whole file.
    const std::uint32_t vertex_chunk = 8 + 12 * static_cast<std::uint32_t>(small_model_vertices.size());
    const std::uint32_t face_chunk = 8 + 8 * static_cast<std::uint32_t>(small_model_faces.size());
    const std::uint32_t mesh_chunk = 6 + vertex_chunk + face_chunk;
    const std::uint32_t object_chunk = 6 + 1 + mesh_chunk;
    const std::uint32_t editor_chunk = 6 + object_chunk;
    put16(0x4D4D), put32(6 + editor_chunk);
    put16(0x3D3D), put32(editor_chunk);
    // The object's name is empty: just its closing zero byte, the 1 in object_chunk.
    put16(0x4000), put32(object_chunk), bytes.push_back(0);
    put16(0x4100), put32(mesh_chunk);
    put16(0x4110), put32(vertex_chunk), put16(static_cast<std::uint32_t>(small_model_vertices.size()));
    for (const Vector3& v : small_model_vertices) {
        for (float f : {v.x, v.y, v.z}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            put32(bits);
        }
    }
    put16(0x4120), put32(face_chunk), put16(static_cast<std::uint32_t>(small_model_faces.size()));
    // The fourth number is the face's flags word, which makes 8 bytes a face.
    for (const Face& f : small_model_faces) put16(f.a), put16(f.b), put16(f.c), put16(0);
    return bytes;
}

inline void write_small_model(const std::filesystem::path& path) {
    const auto bytes = small_model_3ds();
    // The temporary stream closes at the end of the statement, so its bytes are written out before
    // the function returns. Binary mode keeps them untranslated.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}
