// The per-vertex half of the face loop: every rotated vertex projected, and its normal looked
// up, once per frame.
#pragma once

#include <cstdint>

#include "pipeline/frame_threads.h"

struct SceneStore;

// For the vertices of range: the screen point into screen_points, and the values that
// vertex_values (a set of VertexValue bits) names into their arrays.
void project_vertices(SceneStore& store, std::uint8_t vertex_values, IndexRange range);
