// Mesh normalisation, face normals and vertex normals.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct SceneStore;

Vector3 vec_sub(const Vector3& a, const Vector3& b);
Vector3 vec_cross(const Vector3& a, const Vector3& b);
void vec_normalise(Vector3& v);
double vec_dot(const Vector3& a, const Vector3& b);

// Centres the bounding box on the origin and scales the longest half-extent to 1.
void normalise_mesh(Vector3* vertices, std::uint32_t count);
void compute_face_normals(SceneStore& store);
void compute_vertex_normals(SceneStore& store);
