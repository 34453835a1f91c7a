#include "shading/height_map.h"

#include "raster/modes/height_slopes.h"
#include "scene/random.h"
#include "scene/scene_store.h"

namespace {

constexpr int smoothing_passes = 4;

// The integer mean of blue, green and red, rounded down; the top byte is no colour.
std::uint8_t texel_grey(std::uint32_t texel) {
    const std::uint32_t sum = (texel & 0xFFu) + ((texel >> 8) & 0xFFu) + ((texel >> 16) & 0xFFu);
    return static_cast<std::uint8_t>(sum / 3);
}

}  // namespace

void fill_height_source(SceneStore& store) {
    if (store.height_source == height_from_texture_grey) {
        for (std::uint32_t i = 0; i < map_pixels; ++i) {
            store.height_map[i] = texel_grey(store.texture[i]);
        }
        return;
    }
    // The upper bound is never reached, so the noise is 0 to 254.
    for (std::uint32_t i = 0; i < map_pixels; ++i) {
        store.height_map[i] = static_cast<std::uint8_t>(random_range(store, 0, 255));
    }
}

void smooth_height_map_once(SceneStore& store) {
    std::uint8_t* const h = store.height_map;
    // In place, in element order: the neighbours before and above already hold this pass's
    // values, and so, for the last cells, do the wrapped neighbours at the start of the map.
    // The flat wrap makes a row's first cell the neighbour of the row above's last one. Only
    // the first and the last row reach past the map's ends; the rows between need no wrap.
    const auto smooth = [h](std::uint32_t i) {
        const std::uint32_t sum = h[(i - 1) & map_index_mask] + h[(i + 1) & map_index_mask] +
                                  h[(i - map_size) & map_index_mask] +
                                  h[(i + map_size) & map_index_mask];
        h[i] = static_cast<std::uint8_t>(sum / 4);
    };
    for (std::uint32_t i = 0; i < map_size; ++i) smooth(i);
    for (std::uint32_t i = map_size; i < map_pixels - map_size; ++i) {
        const std::uint32_t sum = h[i - 1] + h[i + 1] + h[i - map_size] + h[i + map_size];
        h[i] = static_cast<std::uint8_t>(sum / 4);
    }
    for (std::uint32_t i = map_pixels - map_size; i < map_pixels; ++i) smooth(i);
}

void build_height_map(SceneStore& store) {
    fill_height_source(store);
    for (int pass = 0; pass < smoothing_passes; ++pass) {
        smooth_height_map_once(store);
    }
    fill_height_slopes(store.height_map, store.height_slopes);
}
