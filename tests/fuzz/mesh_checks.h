// What every input must leave behind in the fuzzing harnesses: counts within the 16-bit
// limits and faces that name only vertices that were read. A breach aborts, so the fuzzer
// keeps the input as a crash.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "scene/scene_store.h"

inline void check_mesh(const SceneStore& store) {
    if (store.vertex_count > max_mesh_count || store.face_count > max_mesh_count) std::abort();
    for (std::uint32_t i = 0; i < store.face_count; ++i) {
        const Face& f = store.faces[i];
        if (f.a >= store.vertex_count || f.b >= store.vertex_count || f.c >= store.vertex_count) std::abort();
    }
}

// The input in a heap block of exactly its size, so that a read one byte past the end leaves
// the allocation and the address sanitizer stops there.
struct ExactCopy {
    ExactCopy(const std::uint8_t* data, std::size_t size) : bytes(new std::uint8_t[size]), size(size) {
        std::copy(data, data + size, bytes.get());
    }
    std::span<const std::uint8_t> span() const { return {bytes.get(), size}; }
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size;
};

// One store for the whole run: it is large, and the readers rebuild the mesh from nothing.
inline SceneStore& fuzz_store() {
    static const std::unique_ptr<SceneStore> store = make_scene_store();
    return *store;
}
