// Fans of 65,535 sliver faces around a ring, all sharing one vertex at NaN: after projection
// every face has a corner at (-32,768, -32,768), far above and left of the view.
// - place_nan_fan: a ring of 65,534 vertices with the NaN vertex after it, so that the mesh's
//   extent comes from the ring; its slivers are hair-thin.
// - place_small_ring_nan_fan: a ring of 100 vertices and a vertex all of whose coordinates are
//   NaN at index 1, so the faces go round the ring hundreds of times; its slivers are a few
//   pixels wide at the ring and every one of them meets hundreds of view rows.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "scene/scene_store.h"

// ring vertices at radius 1, the vertex far at nan_index among them, and every face a sliver
// from one ring vertex to the next and the far vertex.
inline void place_nan_fan_of(SceneStore& store, std::uint16_t ring, std::uint16_t nan_index,
                             Vector3 far) {
    const auto ring_vertex = [nan_index](std::uint32_t i) {
        return static_cast<std::uint16_t>(i < nan_index ? i : i + 1);
    };
    for (std::uint32_t i = 0; i < ring; ++i) {
        const double angle = 2.0 * 3.141592653589793 * i / ring;
        store.model_vertices[ring_vertex(i)] = {static_cast<float>(std::cos(angle)),
                                                static_cast<float>(std::sin(angle)), 0.25f};
    }
    store.model_vertices[nan_index] = far;
    store.vertex_count = static_cast<std::uint16_t>(ring + 1);
    store.face_count = static_cast<std::uint16_t>(max_mesh_count);
    for (std::uint32_t f = 0; f < max_mesh_count; ++f) {
        store.faces[f] = {ring_vertex(f % ring), ring_vertex((f + 1) % ring), nan_index};
    }
}

inline void place_nan_fan(SceneStore& store) {
    constexpr std::uint16_t ring = max_mesh_count - 1;
    place_nan_fan_of(store, ring, ring, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
}

inline void place_small_ring_nan_fan(SceneStore& store) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    place_nan_fan_of(store, 100, 1, {nan, nan, nan});
}
