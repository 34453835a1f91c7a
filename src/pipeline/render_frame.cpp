// One frame: clear or fade the colour buffer, clear the depth buffer, rotate, draw the faces.
#include "pipeline/render_frame.h"

#include <algorithm>

#include "pipeline/draw_faces.h"
#include "pipeline/fade_color_buffer.h"
#include "pipeline/frame_rotation.h"
#include "pipeline/frame_threads.h"
#include "pipeline/render_modes.h"
#include "pipeline/vertex_projection.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/simd_helpers.h"
#include "scene/bit_cast.h"
#include "scene/scene_store.h"

void clear_frame_buffers(SceneStore& store, FrameThreads& threads) {
    // The fade reads this pass's results above and to the left of every group, so it runs as
    // one pass on one thread; the clears have no order, and each part clears the rows of the
    // bands it owns, which it then mostly draws from its own cache.
    const bool trail = store.trail_effect != trail_off;
    if (trail) fade_color_buffer(store.color_buffer, 1);
    // The float-depth mode reads the same cells as singles; its clear value is stored by bits.
    const std::int32_t depth_clear =
        render_mode_entry(store.render_mode).depth_clear == DepthClear::single_float
            ? bits_as<std::int32_t>(depth_clear_float)
            : depth_clear_fixed;
    threads.run([&](std::uint32_t part) {
        const RowBand band = threads.part_rows(part);
        const int first = band.first * view_width;
        const int count = (band.end - band.first) * view_width;
        if (!trail) std::fill_n(store.color_buffer + first, count, 0u);
        fill_cells(store.depth_buffer + first, count, depth_clear);
    });
}

void transform_frame_vertices(SceneStore& store, FrameThreads& threads) {
    const FrameRotation rotation = frame_rotation(store.frame_counter, store.object_source);
    const std::uint8_t vertex_values = render_mode_entry(store.render_mode).vertex_values;
    threads.run([&](std::uint32_t part) {
        const IndexRange range = part_range(part, threads.count(), store.vertex_count);
        const std::uint32_t count = range.end - range.first;
        rotate_vectors(store.model_vertices + range.first, store.view_vertices + range.first,
                       count, rotation);
        rotate_vectors(store.vertex_normals + range.first, store.view_normals + range.first,
                       count, rotation);
        project_vertices(store, vertex_values, range);
    });
}

void render_frame(SceneStore& store, FrameThreads& threads, RenderStageWatcher& watcher) {
    clear_frame_buffers(store, threads);
    watcher.stage_ended(RenderStage::buffers_cleared);
    transform_frame_vertices(store, threads);
    watcher.stage_ended(RenderStage::vertices_transformed);
    draw_faces(store, threads);
    watcher.stage_ended(RenderStage::faces_drawn);
}

void render_frame(SceneStore& store, FrameThreads& threads) {
    RenderStageWatcher no_watcher;
    render_frame(store, threads, no_watcher);
}

void render_frame(SceneStore& store) {
    FrameThreads calling_thread_only(1);
    render_frame(store, calling_thread_only);
}
