// What the two harnesses share: one store for the whole run, and the rule every input must
// leave the mesh in. A breach aborts, so the fuzzer keeps the input as a crash.
#pragma once

#include <cstdlib>
#include <memory>

#include "scene/scene_store.h"
#include "support/exact_copy.h"
#include "support/mesh_checks.h"

inline void check_mesh(const SceneStore& store) {
    if (face_naming_a_missing_vertex(store)) std::abort();
}

// One store for the whole run: it is large, and the readers rebuild the mesh from nothing.
inline SceneStore& fuzz_store() {
    static const std::unique_ptr<SceneStore> store = make_scene_store();
    return *store;
}
