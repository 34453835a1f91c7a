#include <gtest/gtest.h>

#include "scene/scene_store.h"
#include "shading/light_maps.h"
#include "shading/lights.h"
#include "test_pixels.h"

TEST(EvaluateLight, StoredLightZeroAtFullAndNoIntensity) {
    EXPECT_EQ(evaluate_light(1.0, stored_lights[0]), pixel(255, 255, 5));
    EXPECT_EQ(evaluate_light(0.0, stored_lights[0]), pixel(1, 1, 1));
}

TEST(EvaluateLight, RoundsHalvesToEven) {
    // At s = 0 a channel is S x A / (A + S + D); with D = 0 and A = S that is S / 2.
    struct Case {
        std::uint16_t weight;
        std::uint32_t expected;
    };
    const Case cases[] = {{1, 0}, {3, 2}, {5, 2}, {7, 4}};
    for (const Case& c : cases) {
        LightRecord light = {{0, 0, -1}, {0, 0, 0, 0}, {c.weight, 1, 1, 0}, {c.weight, 1, 1, 0}, 5};
        EXPECT_EQ(evaluate_light(0.0, light) & 0xFF, c.expected) << c.weight;
    }
}

TEST(EvaluateLight, ExponentSelect255UsesThePower64) {
    // At s = 0.5 with S = 255, A = 1, D = 0: (s^8 x 255 + 1) x 255 / 256 = 1.988 gives 2;
    // with s^64 the power term all but vanishes and 0.996 gives 1.
    struct Case {
        std::uint16_t exponent_select;
        std::uint32_t expected;
    };
    const Case cases[] = {{5, 2}, {254, 2}, {255, 1}};
    for (const Case& c : cases) {
        LightRecord light = {{0, 0, -1}, {0, 0, 0, 0}, {1, 1, 1, 0}, {255, 255, 255, 0},
                             c.exponent_select};
        EXPECT_EQ(evaluate_light(0.5, light), pixel(c.expected, c.expected, c.expected))
            << c.exponent_select;
    }
}

TEST(EvaluateLight, RandomLightsStayBetweenAmbientAndSpecular) {
    auto store = make_scene_store();
    for (std::uint16_t seed = 0; seed < 200; ++seed) {
        store->fixed_random_seed = seed;
        new_random_lights(*store);
        for (const LightRecord& light : store->lights) {
            const std::uint32_t dark = evaluate_light(0.0, light);
            const std::uint32_t full = evaluate_light(1.0, light);
            // At full intensity every channel is exactly its specular weight.
            ASSERT_EQ(full, pixel(light.specular.blue, light.specular.green, light.specular.red));
            for (double s = 0.0; s <= 1.0; s += 1.0 / 64) {
                const std::uint32_t colour = evaluate_light(s, light);
                ASSERT_EQ(colour >> 24, 0u);
                for (int shift = 0; shift < 24; shift += 8) {
                    ASSERT_GE((colour >> shift) & 0xFF, (dark >> shift) & 0xFF);
                    ASSERT_LE((colour >> shift) & 0xFF, (full >> shift) & 0xFF);
                }
            }
        }
    }
}
