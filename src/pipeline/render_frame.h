// One frame: clear or fade, depth clear, rotation, and every face handed to its render mode.
#pragma once

struct SceneStore;

// The stages of a frame in the order render_frame runs them, apart so that each can be timed.
// The colour buffer is cleared or faded (trail on), the depth buffer set to the mode's clear.
void clear_frame_buffers(SceneStore& store);
// The frame's rotation of the model's vertices and vertex normals into view space.
void transform_frame_vertices(SceneStore& store);

void render_frame(SceneStore& store);
