#include <gtest/gtest.h>

#include "scene/scene_store.h"
#include "scene/vector_ops.h"
#include "shading/light_maps.h"
#include "shading/lights.h"

#include "light_sets.h"
#include "test_pixels.h"

namespace {

constexpr int centre_cell = 256 * map_size + 256;

std::unique_ptr<SceneStore> store_with_normalised_lights() {
    auto store = make_scene_store();
    normalise_light_directions(*store);
    return store;
}

}  // namespace

TEST(LightMap, CentreCellWithTheStoredLights) {
    auto store = store_with_normalised_lights();
    build_light_map(*store);
    // Each channel is the larger of lights 1 and 2, never their sum.
    EXPECT_EQ(store->light_map[centre_cell], 0x005F8234u);
}

TEST(LightMap, CentreCellContributionsOfEachStoredLight) {
    auto store = store_with_normalised_lights();
    const Vector3 down = {0, 0, -1};
    // Light 0 lies exactly along the normal: d is exactly 1 and the light adds nothing.
    EXPECT_EQ(vec_dot(store->lights[0].direction, down), 1.0);
    const double d1 = vec_dot(store->lights[1].direction, down);
    const double d2 = vec_dot(store->lights[2].direction, down);
    EXPECT_NEAR(d1, 0.8164966, 1e-7);
    EXPECT_NEAR(d2, 0.8164966, 1e-7);
    EXPECT_EQ(evaluate_light(d1, store->lights[1]), pixel(52, 130, 52));
    EXPECT_EQ(evaluate_light(d2, store->lights[2]), pixel(20, 72, 95));
}

TEST(LightMap, TopCornerCellIsReachedByNoStoredLight) {
    // Cell (0, 0) stands for N = (-1, -1, -1): light 0 gives d = 1, light 1 d = 1.63 and
    // light 2 exactly 0; all three fall outside 0 < d < 1.
    auto store = store_with_normalised_lights();
    build_light_map(*store);
    EXPECT_EQ(store->light_map[0], 0u);
}

TEST(LightMap, CornersOutsideTheCircleAreLitByTheMirroredRoot) {
    // Cell (0, 128) stands for nx = -1, ny = -0.5, so nz = -sqrt(|1.25 - 1|) = -0.5: a light
    // along (0, 0, -1) meets it at d = 0.5.
    auto store = make_scene_store();
    for (LightRecord& light : store->lights) {
        light = stored_lights[0];
    }
    build_light_map(*store);
    EXPECT_EQ(store->light_map[128 * map_size + 0], evaluate_light(0.5, stored_lights[0]));
}

TEST(LightMap, EveryTopByteIsZero) {
    auto store = make_scene_store();
    for_stored_and_random_lights(*store, [&](const std::string& lights) {
        build_light_map(*store);
        for (int i = 0; i < map_pixels; ++i) {
            ASSERT_EQ(store->light_map[i] >> 24, 0u) << "cell " << i << ", " << lights;
        }
    });
}
