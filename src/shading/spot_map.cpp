// The environment map: one bright disc per light around its projected position, inside a
// square of the light's ambient colour.
#include <cmath>

#include "scene/rounding.h"
#include "scene/scene_store.h"
#include "shading/channel_max.h"
#include "shading/light_maps.h"

namespace {

// The nearest single-precision value of 1.05, used in double.
constexpr double disc_gain = 1.05f;

// The intensity of a light at a cell offset (du, dv) from its position, or -1 outside its
// square: full out to about 12.19 cells, falling linearly to 0 at 256 cells.
double spot_intensity(std::int32_t du, std::int32_t dv) {
    if (du < -256 || dv < -256 || du > 256 || dv > 256) {
        return -1.0;
    }
    // The distance is taken from the rounded offsets, not from the exact ones.
    const double dist = std::sqrt(static_cast<double>(du * du + dv * dv));
    const double t = (256.0 - dist) * disc_gain / 256.0;
    return t >= 1.0 ? 1.0 : (t <= 0.0 ? 0.0 : t);
}

}  // namespace

void build_spot_map(SceneStore& store) { build_spot_map_rows(store, 0, map_size); }

void build_spot_map_rows(SceneStore& store, int first_row, int end_row) {
    constexpr int light_count = sizeof(store.lights) / sizeof(store.lights[0]);
    // A light's column offset du depends on the column alone, and its row offset dv on the
    // row alone, so each is rounded once per column or row rather than once per cell.
    std::int32_t du[light_count][map_size];
    for (int l = 0; l < light_count; ++l) {
        for (int c = 0; c < map_size; ++c) {
            du[l][c] = round_to_int16((c - 256) - 256.0 * store.lights[l].direction.x);
        }
    }
    for (int r = first_row; r < end_row; ++r) {
        std::int32_t dv[light_count];
        for (int l = 0; l < light_count; ++l) {
            dv[l] = round_to_int16((r - 256) - 256.0 * store.lights[l].direction.y);
        }
        for (int c = 0; c < map_size; ++c) {
            std::uint32_t cell = 0;
            for (int l = 0; l < light_count; ++l) {
                const double t = spot_intensity(du[l][c], dv[l]);
                if (t >= 0.0) {
                    cell = channel_max(cell, evaluate_light(t, store.lights[l]));
                }
            }
            store.spot_map[r * map_size + c] = cell + 0xFF000000u;
        }
    }
}
