/*
 * Checks how the three lights of a scene store are drawn from a seed and how their directions are
 * normalised. Each test makes its own store; the random ones set fixed_random_seed before calling
 * new_random_lights, which fills store->lights. The normalising tests work on the lights a new
 * store starts with, changing one direction where a zero vector is needed.
 */
#include <gtest/gtest.h>

#include "scene/scene_store.h"
#include "shading/lights.h"

namespace {

bool same_quad(const ColourQuad& a, const ColourQuad& b) {
    return a.blue == b.blue && a.green == b.green && a.red == b.red && a.fourth == b.fourth;
}

// Compares every component exactly, since equal draws must give bit-equal arithmetic; a tolerance
// could hide a light drawn from a different state.
bool same_light(const LightRecord& a, const LightRecord& b) {
    return a.direction.x == b.direction.x && a.direction.y == b.direction.y &&
           a.direction.z == b.direction.z && same_quad(a.diffuse, b.diffuse) &&
           same_quad(a.ambient, b.ambient) && same_quad(a.specular, b.specular) &&
           a.exponent_select == b.exponent_select;
}

// Checks one channel's chain specular > diffuse > ambient >= 1, so a drawn ambient weight is never
// 0.
void expect_colour_order(std::uint16_t specular, std::uint16_t diffuse, std::uint16_t ambient) {
    EXPECT_GT(specular, diffuse);
    EXPECT_GT(diffuse, ambient);
    EXPECT_GE(ambient, 1);
}

}  // namespace

TEST(NewRandomLights, FixedPointSeedsGiveThreeEqualLights) {
    for (std::uint16_t seed : {std::uint16_t{0x5E0A}, std::uint16_t{0x829C}}) {
        auto store = make_scene_store();
        store->fixed_random_seed = seed;
        new_random_lights(*store);
        EXPECT_TRUE(same_light(store->lights[0], store->lights[1])) << seed;
        EXPECT_TRUE(same_light(store->lights[0], store->lights[2])) << seed;
    }
}

TEST(NewRandomLights, DrawsTheDirectionFirstInXYZOrder) {
    // From seed 0 the first draws are 57, 164 (of 0 to 800) and 347 (of 0 to 1000).
    auto store = make_scene_store();
    store->fixed_random_seed = 0;
    new_random_lights(*store);
    // A draw n of 0 to 800 becomes n / 400 - 1: 57 gives -0.8575 and 164 gives -0.59. The z draw
    // becomes -n / 500, so 347 gives -0.694.
    EXPECT_EQ(store->lights[0].direction.x, -0.8575f);
    EXPECT_EQ(store->lights[0].direction.y, -0.59f);
    EXPECT_EQ(store->lights[0].direction.z, -0.694f);
}

TEST(NewRandomLights, EverySeedGivesSpecularAboveDiffuseAboveAmbient) {
    auto store = make_scene_store();
    // The counter is an int because a 16-bit one would wrap from 65535 to 0 and never end the
    // loop.
    for (int seed = 0; seed < 65536; ++seed) {
        store->fixed_random_seed = static_cast<std::uint16_t>(seed);
        new_random_lights(*store);
        for (const LightRecord& light : store->lights) {
            SCOPED_TRACE(seed);
            expect_colour_order(light.specular.blue, light.diffuse.blue, light.ambient.blue);
            expect_colour_order(light.specular.green, light.diffuse.green, light.ambient.green);
            expect_colour_order(light.specular.red, light.diffuse.red, light.ambient.red);
            EXPECT_LE(light.specular.blue, 254);
            EXPECT_GE(light.diffuse.red, 100);
            EXPECT_GE(light.specular.fourth, 220);
            EXPECT_LE(light.specular.fourth, 254);
            // Never drawn: random lights keep the power 8.
            EXPECT_EQ(light.diffuse.fourth, 0);
            EXPECT_EQ(light.ambient.fourth, 0);
            EXPECT_EQ(light.exponent_select, 5);
            EXPECT_GE(light.direction.x, -1.0f);
            // The upper bound of a draw is excluded: the largest x or y draw is 799, giving 799 /
            // 400 - 1 = 0.9975, and the largest z draw is 999, giving -1.998.
            EXPECT_LE(light.direction.y, 0.9975f);
            EXPECT_GE(light.direction.z, -1.998f);
            EXPECT_LE(light.direction.z, 0.0f);
            // Stops at the first failing light, as the same fault could otherwise be reported for
            // thousands of seeds.
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST(NormaliseLightDirections, MakesTheStoredDirectionsUnitLength) {
    auto store = make_scene_store();
    normalise_light_directions(*store);
    // The slanted directions are in the ratio 1 : 1 : 2, so their components are 1 / sqrt(6) =
    // 0.408248 and 2 / sqrt(6) = 0.816497.
    const Vector3 expected[3] = {{0, 0, -1},
                                 {-0.408248f, -0.408248f, -0.816497f},
                                 {0.408248f, 0.408248f, -0.816497f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(store->lights[i].direction.x, expected[i].x, 1e-6);
        EXPECT_NEAR(store->lights[i].direction.y, expected[i].y, 1e-6);
        EXPECT_NEAR(store->lights[i].direction.z, expected[i].z, 1e-6);
    }
    // Light 0 lies on an axis and must come out exact, not merely near -1.
    EXPECT_EQ(store->lights[0].direction.z, -1.0f);
}

TEST(NormaliseLightDirections, KeepsAZeroDirectionZero) {
    auto store = make_scene_store();
    // Dividing by this zero length would give NaNs, which fail the equality checks below.
    store->lights[1].direction = {0, 0, 0};
    normalise_light_directions(*store);
    EXPECT_EQ(store->lights[1].direction.x, 0.0f);
    EXPECT_EQ(store->lights[1].direction.y, 0.0f);
    EXPECT_EQ(store->lights[1].direction.z, 0.0f);
}
