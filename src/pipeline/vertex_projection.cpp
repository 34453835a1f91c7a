#include "pipeline/vertex_projection.h"

#include "scene/scene_store.h"
#include "pipeline/light_lookup.h"
#include "pipeline/projection.h"
#include "pipeline/render_modes.h"

void project_vertices(SceneStore& store, std::uint8_t vertex_values, IndexRange range) {
    const float scale = store.view_scale;
    for (std::uint32_t v = range.first; v < range.end; ++v) {
        store.screen_points[v] = project_screen(store.view_vertices[v], scale);
    }
    if (vertex_values & vertex_depth) {
        for (std::uint32_t v = range.first; v < range.end; ++v) {
            store.screen_depths[v] = project_depth(store.view_vertices[v], scale);
        }
    }
    if (vertex_values & vertex_float_depth) {
        for (std::uint32_t v = range.first; v < range.end; ++v) {
            store.float_depths[v] = project_float_depth(store.view_vertices[v], scale);
        }
    }
    if (vertex_values & vertex_normal_coordinate) {
        for (std::uint32_t v = range.first; v < range.end; ++v) {
            const NormalMapCoordinate n = normal_map_coordinate(store.view_normals[v]);
            store.normal_coords[v] = {n.u, n.v};
        }
    }
    if (vertex_values & vertex_light) {
        for (std::uint32_t v = range.first; v < range.end; ++v) {
            store.vertex_lights[v] = corner_light(store.light_map, store.view_normals[v]);
        }
    }
}
