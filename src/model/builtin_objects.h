// The two meshes stored with the program: the logo and the tetrahedron.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "scene/scene_types.h"

struct SceneStore;

struct LogoVertex {
    std::int16_t x;
    std::int16_t y;
    std::int16_t z;
};

// The logo's tables also serve as the drawing of the logo texture.
inline constexpr std::size_t logo_vertex_count = 76;
inline constexpr std::size_t logo_face_count = 108;
extern const std::span<const LogoVertex, logo_vertex_count> logo_vertices;
extern const std::span<const Face, logo_face_count> logo_faces;

void load_logo_object(SceneStore& store);
void load_tetrahedron_object(SceneStore& store);
