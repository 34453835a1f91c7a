// The two meshes made from the editor's 48 curve samples. Both read curve_points, axis_start
// and axis_end as the last refresh of the panel's geometry left them, replace the model, and
// rebuild what depends on the mesh.
#pragma once

struct SceneStore;

inline constexpr int lathe_vertex_count = 768;
inline constexpr int lathe_face_count = 1440;
inline constexpr int tube_vertex_count = 720;
inline constexpr int tube_face_count = 1248;

// Each curve swept in 16 steps around the axis through the panel origin with the direction
// of the two axis points.
void make_lathe_solid(SceneStore& store);

// A ring of 16 points around each curve sample, radius the distance of the two axis points.
void make_tube_solid(SceneStore& store);

// The solid of the current source (the lathe or the tube) made afresh from the editor's
// points: the panel's geometry refreshed and painted, then the model replaced.
void make_editor_solid(SceneStore& store);
