// A mesh of random vertices in -1 to 1 and faces with random corners, for round trips and
// order-of-summation checks that must hold for any mesh.
#pragma once

#include <cstdint>
#include <random>

#include "scene/scene_store.h"

// Vertices first, then the faces' corners, all from one generator, so a seed fixes the mesh.
inline void fill_random_mesh(SceneStore& store, std::uint16_t vertices, std::uint16_t faces,
                             std::mt19937& random) {
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    std::uniform_int_distribution<int> index(0, vertices - 1);
    store.vertex_count = vertices;
    store.face_count = faces;
    for (std::uint32_t v = 0; v < vertices; ++v) {
        store.model_vertices[v] = {coordinate(random), coordinate(random), coordinate(random)};
    }
    for (std::uint32_t f = 0; f < faces; ++f) {
        store.faces[f] = {static_cast<std::uint16_t>(index(random)),
                          static_cast<std::uint16_t>(index(random)),
                          static_cast<std::uint16_t>(index(random))};
    }
}
