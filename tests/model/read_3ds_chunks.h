// Builds 3DS chunk trees byte by byte for the reader tests.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "scene/scene_store.h"

using Bytes = std::vector<std::uint8_t>;

inline void append_u16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void append_u32(Bytes& out, std::uint32_t v) {
    append_u16(out, static_cast<std::uint16_t>(v));
    append_u16(out, static_cast<std::uint16_t>(v >> 16));
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A chunk whose length field is the true size of header, data and sub-chunks.
inline Bytes chunk(std::uint16_t id, const Bytes& body) {
    Bytes out;
    append_u16(out, id);
    append_u32(out, static_cast<std::uint32_t>(6 + body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The same with a length field of its own.
inline Bytes chunk_with_length(std::uint16_t id, std::uint32_t length, const Bytes& body) {
    Bytes out;
    append_u16(out, id);
    append_u32(out, length);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes vertex_list(const std::vector<Vector3>& vertices) {
    Bytes body;
    append_u16(body, static_cast<std::uint16_t>(vertices.size()));
    for (const Vector3& v : vertices) {
        for (float f : {v.x, v.y, v.z}) {
            append_u32(body, std::bit_cast<std::uint32_t>(f));
        }
    }
    return chunk(0x4110, body);
}

inline Bytes face_list(const std::vector<Face>& faces, const Bytes& sub_chunks = {}) {
    Bytes body;
    append_u16(body, static_cast<std::uint16_t>(faces.size()));
    for (const Face& f : faces) {
        append_u16(body, f.a);
        append_u16(body, f.b);
        append_u16(body, f.c);
        append_u16(body, 0x0007);  // edge flags, never read
    }
    body.insert(body.end(), sub_chunks.begin(), sub_chunks.end());
    return chunk(0x4120, body);
}

inline Bytes mesh(const Bytes& sub_chunks) { return chunk(0x4100, sub_chunks); }

inline Bytes object(const std::string& name, const Bytes& sub_chunks) {
    Bytes body(name.begin(), name.end());
    body.push_back(0);
    body.insert(body.end(), sub_chunks.begin(), sub_chunks.end());
    return chunk(0x4000, body);
}

inline Bytes editor(const Bytes& sub_chunks) { return chunk(0x3D3D, sub_chunks); }
inline Bytes main_chunk(const Bytes& sub_chunks) { return chunk(0x4D4D, sub_chunks); }

// A triangle-mesh object of one vertex list and one face list.
inline Bytes mesh_object(const std::string& name, const std::vector<Vector3>& vertices,
                         const std::vector<Face>& faces) {
    return object(name, mesh(concat({vertex_list(vertices), face_list(faces)})));
}

inline const std::vector<Vector3> unit_triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
inline const std::vector<Vector3> other_triangle = {{2, 3, 4}, {5, 6, 7}, {8, 9, 10}};

// A whole file with the given sub-chunks of the editor chunk.
inline Bytes file_of(const Bytes& editor_sub_chunks) { return main_chunk(editor(editor_sub_chunks)); }
