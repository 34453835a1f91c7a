#include <gtest/gtest.h>

#include <cmath>

#include "scene/scene_store.h"
#include "shading/light_maps.h"
#include "shading/lights.h"

#include "light_sets.h"
#include "test_pixels.h"

namespace {

constexpr int centre_row = 256;

std::uint32_t spot_cell(const SceneStore& store, int column, int row) {
    return store.spot_map[row * map_size + column];
}

}  // namespace

TEST(SpotMap, CentreCellWithTheStoredLights) {
    auto store = make_scene_store();
    normalise_light_directions(*store);
    build_spot_map(*store);
    EXPECT_EQ(spot_cell(*store, 256, centre_row), 0xFF37FFFFu);
}

TEST(SpotMap, CentreCellContributionsOfEachStoredLight) {
    auto store = make_scene_store();
    normalise_light_directions(*store);
    // Light 0 is at distance 0 and gives its full specular colour.
    EXPECT_EQ(evaluate_light(1.0, store->lights[0]), pixel(255, 255, 5));
    // Lights 1 and 2 sit 105 cells off on both axes.
    EXPECT_EQ(std::nearbyint(-256.0 * store->lights[1].direction.x), 105.0);
    EXPECT_EQ(std::nearbyint(-256.0 * store->lights[2].direction.y), -105.0);
    const double t = (256.0 - std::sqrt(2.0 * 105 * 105)) * static_cast<double>(1.05f) / 256.0;
    EXPECT_NEAR(t, 0.440949, 1e-6);
    EXPECT_EQ(evaluate_light(t, store->lights[1]), pixel(2, 57, 2));
    EXPECT_EQ(evaluate_light(t, store->lights[2]), pixel(18, 27, 55));
}

TEST(SpotMap, ChannelsTakeTheBrightestLightNotTheSum) {
    auto store = make_scene_store();
    const LightRecord blue_light = {{0, 0, -1}, {1, 1, 1, 0}, {1, 1, 1, 0}, {100, 0, 0, 0}, 5};
    const LightRecord green_light = {{0, 0, -1}, {1, 1, 1, 0}, {1, 1, 1, 0}, {0, 100, 0, 0}, 5};
    store->lights[0] = blue_light;
    store->lights[1] = green_light;
    store->lights[2] = blue_light;
    build_spot_map(*store);
    EXPECT_EQ(spot_cell(*store, 256, centre_row), spot_top_byte | pixel(100, 100, 0));
}

TEST(SpotMap, ALightAtTheRightEdgeShowsOnlyTheLeftHalfOfItsDisc) {
    // Direction x = 1 puts the disc centre at column 512, just off the map.
    auto store = make_scene_store();
    for (LightRecord& light : store->lights) {
        light = stored_lights[0];
        light.direction = {1, 0, 0};
    }
    build_spot_map(*store);
    const std::uint32_t full = spot_top_byte | pixel(255, 255, 5);
    const std::uint32_t ambient = spot_top_byte | pixel(1, 1, 1);
    // Full intensity reaches about 12.19 cells from the centre: columns 500 to 511.
    EXPECT_EQ(spot_cell(*store, 511, centre_row), full);
    EXPECT_EQ(spot_cell(*store, 500, centre_row), full);
    EXPECT_NE(spot_cell(*store, 499, centre_row), full);
    // The ambient square ends 256 cells left of the centre, between columns 255 and 256.
    EXPECT_EQ(spot_cell(*store, 256, centre_row), ambient);
    for (int row = 0; row < map_size; ++row) {
        EXPECT_EQ(spot_cell(*store, 256, row), ambient) << row;
        for (int column = 0; column < 256; ++column) {
            ASSERT_EQ(spot_cell(*store, column, row), spot_top_byte) << column << ", " << row;
        }
    }
}

TEST(SpotMap, EveryTopByteIs255) {
    auto store = make_scene_store();
    for_stored_and_random_lights(*store, [&](const std::string& lights) {
        build_spot_map(*store);
        for (int i = 0; i < map_pixels; ++i) {
            ASSERT_EQ(store->spot_map[i] >> 24, 0xFFu) << "cell " << i << ", " << lights;
        }
    });
}
