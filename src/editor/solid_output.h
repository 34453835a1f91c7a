// What both generators do with a finished solid.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct SceneStore;

constexpr Face face(int a, int b, int c) {
    return {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)};
}

// Copies the first vertex_count solid vertices and face_count solid faces over the model and
// rebuilds the normalisation, normals and texture coordinates.
void replace_model_with_solid(SceneStore& store, int vertex_count, int face_count);
