// What every read must leave behind, whatever its input: faces that name only vertices that
// were read. Header-only and free of the test framework, so that the fuzzing harnesses use the
// same rule as the tests.
#pragma once

#include <cstdint>
#include <optional>

#include "scene/scene_store.h"

// The first face with a corner at or past the vertex count, or none.
inline std::optional<std::uint32_t> face_naming_a_missing_vertex(const SceneStore& store) {
    for (std::uint32_t i = 0; i < store.face_count; ++i) {
        const Face& f = store.faces[i];
        if (f.a >= store.vertex_count || f.b >= store.vertex_count || f.c >= store.vertex_count) {
            return i;
        }
    }
    return std::nullopt;
}
