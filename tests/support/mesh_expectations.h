// The rule of mesh_checks.h as a test expectation that names the first face breaking it.
#pragma once

#include <gtest/gtest.h>

#include "support/mesh_checks.h"

inline void expect_faces_name_read_vertices(const SceneStore& store) {
    const std::optional<std::uint32_t> face = face_naming_a_missing_vertex(store);
    EXPECT_FALSE(face.has_value()) << "face " << face.value_or(0) << " of " << store.face_count
                                   << " names a vertex past the " << store.vertex_count << " read";
}
