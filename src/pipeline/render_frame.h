// One frame: clear or fade, depth clear, rotation and projection, and every face handed to its
// render mode.
#pragma once

class FrameThreads;
struct SceneStore;

// The stages of a frame in the order render_frame runs them, apart so that each can be timed.
// Each splits its work over the parts of threads; the frame is the same for every count.
// The colour buffer is cleared or faded (trail on), the depth buffer set to the mode's clear.
void clear_frame_buffers(SceneStore& store, FrameThreads& threads);
// The frame's rotation of the model's vertices and vertex normals into view space, and the
// projection and look-ups of every vertex that the current mode's corners read.
void transform_frame_vertices(SceneStore& store, FrameThreads& threads);

void render_frame(SceneStore& store, FrameThreads& threads);
// The same frame on the calling thread alone.
void render_frame(SceneStore& store);
