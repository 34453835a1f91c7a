// The 3DS chunk file of the mesh: one object with an empty name holding one triangle mesh.
#include <cstring>

#include "model/3ds_chunk_ids.h"
#include "model/model_writers.h"
#include "scene/scene_store.h"

namespace {

class LittleEndianBytes {
public:
    explicit LittleEndianBytes(std::size_t size) { bytes_.reserve(size); }

    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void word(std::uint16_t value) {
        byte(static_cast<std::uint8_t>(value));
        byte(static_cast<std::uint8_t>(value >> 8));
    }
    void dword(std::uint32_t value) {
        word(static_cast<std::uint16_t>(value));
        word(static_cast<std::uint16_t>(value >> 16));
    }
    void single(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        dword(bits);
    }
    void chunk_header(std::uint16_t id, std::uint32_t length) {
        word(id);
        dword(length);
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> build_3ds_file(const SceneStore& store) {
    const std::uint32_t v = store.vertex_count;
    const std::uint32_t f = store.face_count;
    const std::uint32_t records = 12 * v + 8 * f;

    // Every chunk is the last of its parent, so each length runs from its id to the end of
    // the file.
    LittleEndianBytes out(41 + records);
    out.chunk_header(main_chunk, 41 + records);
    out.chunk_header(editor_chunk, 35 + records);
    out.chunk_header(object_chunk, 29 + records);
    out.byte(0);  // the empty object name is its terminating zero alone
    out.chunk_header(mesh_chunk, 22 + records);
    out.chunk_header(vertex_list_chunk, 8 + 12 * v);
    out.word(static_cast<std::uint16_t>(v));
    for (std::uint32_t i = 0; i < v; ++i) {
        out.single(store.model_vertices[i].x);
        out.single(store.model_vertices[i].y);
        out.single(store.model_vertices[i].z);
    }
    out.chunk_header(face_list_chunk, 8 + 8 * f);
    out.word(static_cast<std::uint16_t>(f));
    for (std::uint32_t i = 0; i < f; ++i) {
        out.word(store.faces[i].a);
        out.word(store.faces[i].b);
        out.word(store.faces[i].c);
        out.word(0);  // flags
    }
    return out.take();
}
