// Scenes built straight into a store for frame tests: at frame 0 with view_scale 1 and
// object_source 0 the rotation leaves every vertex where it is, so a vertex placed at
// (sx - 450, sy - 300, z - 1000) projects to pixel (sx, sy) with depth z.
#pragma once

#include <cstdint>
#include <memory>

#include "scene/scene_store.h"

inline std::unique_ptr<SceneStore> make_frame_store(std::uint8_t render_mode) {
    auto store = make_scene_store();
    store->render_mode = static_cast<RenderMode>(render_mode);
    store->view_scale = 1.0f;
    store->frame_counter = 0;
    return store;
}

inline std::uint16_t add_screen_vertex(SceneStore& store, int sx, int sy, int z = 1000,
                                       Vector3 normal = {0.0f, 0.0f, -1.0f}) {
    const std::uint16_t index = store.vertex_count++;
    store.model_vertices[index] = {static_cast<float>(sx - screen_center_x),
                                   static_cast<float>(sy - screen_center_y),
                                   static_cast<float>(z - depth_offset)};
    store.vertex_normals[index] = normal;
    return index;
}

inline void add_face(SceneStore& store, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    store.faces[store.face_count++] = {a, b, c};
}

inline std::uint32_t pixel_at(const SceneStore& store, int x, int y) {
    return store.color_buffer[y * view_width + x];
}
