// One frame: clear or fade the colour buffer, clear the depth buffer, rotate, draw the faces.
#include "pipeline/render_frame.h"

#include <algorithm>
#include <bit>

#include "scene/scene_store.h"
#include "pipeline/draw_faces.h"
#include "pipeline/fade_color_buffer.h"
#include "pipeline/frame_rotation.h"
#include "pipeline/render_modes.h"
#include "raster/fixed_point.h"

void clear_frame_buffers(SceneStore& store) {
    if (store.trail_effect == trail_off) {
        std::fill_n(store.color_buffer, view_pixels, 0u);
    } else {
        fade_color_buffer(store.color_buffer, 1);
    }
    // The float-depth mode reads the same cells as singles; its clear value is stored by bits.
    const std::int32_t depth_clear =
        render_mode_entry(store.render_mode).depth_clear == DepthClear::single_float
            ? std::bit_cast<std::int32_t>(depth_clear_float)
            : depth_clear_fixed;
    std::fill_n(store.depth_buffer, view_pixels, depth_clear);
}

void transform_frame_vertices(SceneStore& store) {
    const FrameRotation rotation = frame_rotation(store.frame_counter, store.object_source);
    rotate_vectors(store.model_vertices, store.view_vertices, store.vertex_count, rotation);
    rotate_vectors(store.vertex_normals, store.view_normals, store.vertex_count, rotation);
}

void render_frame(SceneStore& store) {
    clear_frame_buffers(store);
    transform_frame_vertices(store);
    draw_faces(store);
}
