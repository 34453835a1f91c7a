// Mesh normalisation, face normals and vertex normals.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct SceneStore;

// Centres the bounding box on the origin and scales the longest half-extent to 1.
void normalise_mesh(Vector3* vertices, std::uint32_t count);
void compute_face_normals(SceneStore& store);
void compute_vertex_normals(SceneStore& store);
