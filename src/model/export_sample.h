// The project's own sample model: a trefoil knot tube, the mesh of samples/torus_knot.3ds.
#pragma once

#include <cstdint>

struct SceneStore;

inline constexpr std::uint32_t sample_rings = 192;         // cross-sections along the knot
inline constexpr std::uint32_t sample_ring_vertices = 16;  // vertices around each ring

// Replaces the mesh of the store with the knot: rings x ring vertices vertices, two faces
// per quad of the tube, wound like the built-in objects (by the right-hand rule over the
// stored corner order a face's normal points into the solid).
void build_sample_torus_knot(SceneStore& store);
