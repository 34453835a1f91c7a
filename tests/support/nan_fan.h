// A fan of 65,535 sliver faces on a ring of 65,534 vertices, all sharing one vertex at NaN:
// after projection every face has a corner at (-32,768, -32,768), far above and left of the
// view. The NaN vertex comes after the ring, so that the mesh's extent comes from the ring.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "scene/scene_store.h"

inline void place_nan_fan(SceneStore& store) {
    constexpr std::uint16_t ring = max_mesh_count - 1;
    for (std::uint32_t i = 0; i < ring; ++i) {
        const double angle = 2.0 * 3.141592653589793 * i / ring;
        store.model_vertices[i] = {static_cast<float>(std::cos(angle)),
                                   static_cast<float>(std::sin(angle)), 0.25f};
    }
    store.model_vertices[ring] = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    store.vertex_count = ring + 1;
    store.face_count = static_cast<std::uint16_t>(max_mesh_count);
    for (std::uint32_t f = 0; f < max_mesh_count; ++f) {
        store.faces[f] = {static_cast<std::uint16_t>(f % ring),
                          static_cast<std::uint16_t>((f + 1) % ring), ring};
    }
}
