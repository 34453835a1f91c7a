// The cosine-lit sphere map: the colour of every normal of the lower half sphere.
#include <cmath>

#include "scene/scene_store.h"
#include "scene/vector_ops.h"
#include "shading/channel_max.h"
#include "shading/light_maps.h"

void build_light_map(SceneStore& store) { build_light_map_rows(store, 0, map_size); }

void build_light_map_rows(SceneStore& store, int first_row, int end_row) {
    for (int r = first_row; r < end_row; ++r) {
        const float ny = static_cast<float>(r - 256) / 256.0f;
        for (int c = 0; c < map_size; ++c) {
            const float nx = static_cast<float>(c - 256) / 256.0f;
            // The absolute value mirrors the root outside the unit circle, so the corners of
            // the map are lit as well.
            const double nz_squared = static_cast<double>(nx) * nx + static_cast<double>(ny) * ny - 1.0;
            const Vector3 normal = {nx, ny, -static_cast<float>(std::sqrt(std::fabs(nz_squared)))};
            std::uint32_t cell = 0;
            for (const LightRecord& light : store.lights) {
                // Both limits are strict: a light exactly along the normal adds nothing.
                const double d = vec_dot(light.direction, normal);
                if (d > 0.0 && d < 1.0) {
                    cell = channel_max(cell, evaluate_light(d, light));
                }
            }
            store.light_map[r * map_size + c] = cell;
        }
    }
}
