// One frame: clear or fade, depth clear, rotation and projection, and every face handed to its
// render mode.
#pragma once

#include <cstdint>

class FrameThreads;
struct SceneStore;

// The stages of a frame in the order render_frame runs them, apart so that each can be timed.
// Each splits its work over the parts of threads; the frame is the same for every count.
// The colour buffer is cleared or faded (trail on), the depth buffer set to the mode's clear.
void clear_frame_buffers(SceneStore& store, FrameThreads& threads);
// The frame's rotation of the model's vertices and vertex normals into view space, and the
// projection and look-ups of every vertex that the current mode's corners read.
void transform_frame_vertices(SceneStore& store, FrameThreads& threads);

// The three stages in order, as render_frame runs them.
enum class RenderStage : std::uint8_t { buffers_cleared, vertices_transformed, faces_drawn };

// Told the end of each stage as it comes; the bench times the stages by it. The plain watcher
// is told and does nothing.
class RenderStageWatcher {
public:
    virtual ~RenderStageWatcher() = default;
    virtual void stage_ended(RenderStage /*stage*/) {}
};

void render_frame(SceneStore& store, FrameThreads& threads, RenderStageWatcher& watcher);
// The same frame with no one told of its stages.
void render_frame(SceneStore& store, FrameThreads& threads);
// The same frame on the calling thread alone.
void render_frame(SceneStore& store);
