#include <gtest/gtest.h>

#include <cmath>

#include "scene/scene_store.h"
#include "shading/light_maps.h"
#include "shading/lights.h"

#include "light_sets.h"
#include "support/case_names.h"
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

// A cell at offset -257, -256, 256 or 257 from a light's position along one axis, on the
// light's line along the other. The square reaches 256 cells each way: on its edge the light is
// at distance 256, intensity 0, and gives its ambient value; one cell further it gives nothing.
struct SquareEdgeCase {
    const char* what;
    bool along_rows;
    int offset;
    bool inside;
};

class SpotMapSquareEdge : public testing::TestWithParam<SquareEdgeCase> {};

TEST_P(SpotMapSquareEdge, EndsAt256CellsFromTheLight) {
    const SquareEdgeCase& c = GetParam();
    // A direction component of 0.5 puts the light on cell 384, -0.5 on cell 128, so that the
    // cell 384 + offset or 128 + offset lies on the map.
    const float component = c.offset < 0 ? 0.5f : -0.5f;
    const int cell = (c.offset < 0 ? 384 : 128) + c.offset;
    auto store = make_scene_store();
    for (LightRecord& light : store->lights) {
        light = stored_lights[0];
        light.direction = c.along_rows ? Vector3{0, component, -1} : Vector3{component, 0, -1};
    }
    build_spot_map(*store);
    const int column = c.along_rows ? 256 : cell;
    const int row = c.along_rows ? cell : 256;
    const std::uint32_t ambient = spot_top_byte | pixel(1, 1, 1);
    EXPECT_EQ(spot_cell(*store, column, row), c.inside ? ambient : spot_top_byte)
        << "column " << column << ", row " << row;
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, SpotMapSquareEdge,
    testing::Values(SquareEdgeCase{"column offset minus 257", false, -257, false},
                    SquareEdgeCase{"column offset minus 256", false, -256, true},
                    SquareEdgeCase{"column offset 256", false, 256, true},
                    SquareEdgeCase{"column offset 257", false, 257, false},
                    SquareEdgeCase{"row offset minus 257", true, -257, false},
                    SquareEdgeCase{"row offset minus 256", true, -256, true},
                    SquareEdgeCase{"row offset 256", true, 256, true},
                    SquareEdgeCase{"row offset 257", true, 257, false}),
    CaseNameFromWhat());

TEST(SpotMap, EveryTopByteIs255) {
    auto store = make_scene_store();
    for_stored_and_random_lights(*store, [&](const std::string& lights) {
        build_spot_map(*store);
        for (int i = 0; i < map_pixels; ++i) {
            ASSERT_EQ(store->spot_map[i] >> 24, 0xFFu) << "cell " << i << ", " << lights;
        }
    });
}
