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
    // The lights are looked up from the coordinates in a pass of their own: with nothing but
    // the look-ups in it, the waits on the light map of many vertices overlap.
    if (vertex_values & (vertex_normal_coordinate | vertex_light)) {
        for (std::uint32_t v = range.first; v < range.end; ++v) {
            const NormalMapCoordinate n = normal_map_coordinate(store.view_normals[v]);
            store.normal_coords[v] = {n.u, n.v};
        }
    }
    if (vertex_values & vertex_light) {
        for (std::uint32_t v = range.first; v < range.end; ++v) {
            const TexCoord n = store.normal_coords[v];
            store.vertex_lights[v] = light_at(store.light_map, {n.u, n.v});
        }
    }
}
