/*
 * Compares relight on 1, 3 and 8 threads with the direct calls that normalise the lights and build
 * both maps in a second store. Both stores start from the same random lights, so the maps have to
 * match exactly.
 */
#include "pipeline/threaded_preparation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pipeline/frame_threads.h"
#include "scene/scene_store.h"
#include "shading/light_maps.h"
#include "shading/lights.h"

// New lights on any number of threads give the maps that one pass over every row gives.
TEST(Relight, BuildsBothMapsOnThreadsAsOnePassDoes) {
    auto plain = make_scene_store();
    plain->fixed_random_seed = 0xBEEF;
    new_random_lights(*plain);
    auto threaded = make_scene_store();
    // Copied before plain is normalised, so the first relight gets the raw directions and has to
    // normalise them itself.
    std::copy(std::begin(plain->lights), std::end(plain->lights), threaded->lights);
    normalise_light_directions(*plain);
    build_light_map(*plain);
    build_spot_map(*plain);
    for (std::uint32_t thread_count : {1u, 3u, 8u}) {
        // Cleared in each round, or the maps of the previous thread count could pass as this
        // one's.
        std::fill_n(threaded->light_map, map_pixels, 0u);
        std::fill_n(threaded->spot_map, map_pixels, 0u);
        FrameThreads threads(thread_count);
        relight(*threaded, threads);
        EXPECT_TRUE(std::equal(plain->light_map, plain->light_map + map_pixels, threaded->light_map))
            << thread_count << " threads";
        EXPECT_TRUE(std::equal(plain->spot_map, plain->spot_map + map_pixels, threaded->spot_map))
            << thread_count << " threads";
        EXPECT_EQ(threaded->lights[0].direction.x, plain->lights[0].direction.x);
    }
}
