/*
 * Holds the scene's random draws to known numbers. The generator's state is the 16-bit seed in the
 * store: random_range advances it and scales it into a range whose upper bound is excluded, so a
 * given seed fixes the draws that follow.
 */
#include <gtest/gtest.h>

#include "scene/random.h"
#include "scene/scene_store.h"

TEST(RandomRange, SequenceFromSeedZero) {
    struct Step {
        std::uint16_t seed;
        std::int16_t value;
    };
    // The values fit the advanced seed * 800 / 65536, rounded down: 0x1249 is 4681, which gives
    // 57.1 and so 57.
    const Step steps[] = {{0x1249, 57}, {0x3492, 164}, {0x58DB, 277}, {0x7D64, 391}, {0x81F5, 406}};
    auto store = make_scene_store();
    store->random_seed = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(random_range(*store, 0, 800), step.value);
        EXPECT_EQ(store->random_seed, step.seed);
    }
}

TEST(RandomRange, CoversMinToOneBelowMaxOverEverySeed) {
    struct Range {
        std::int16_t min;
        std::int16_t max;
    };
    const Range ranges[] = {{0, 255}, {220, 255}, {-400, 400}};
    auto store = make_scene_store();
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.min);
        int lowest = range.max;
        int highest = range.min - 1;
        // An int counter, since a 16-bit one would wrap to 0 before it reached 65536.
        for (int seed = 0; seed < 65536; ++seed) {
            store->random_seed = static_cast<std::uint16_t>(seed);
            const int value = random_range(*store, range.min, range.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_EQ(lowest, range.min);
        EXPECT_EQ(highest, range.max - 1);
    }
}

TEST(RandomRange, FixedPointSeedsRepeatTheirDraws) {
    // Each of these seeds advances to itself, so the generator stays on one value for good.
    for (std::uint16_t seed : {std::uint16_t{0x5E0A}, std::uint16_t{0x829C}}) {
        auto store = make_scene_store();
        store->random_seed = seed;
        const std::int16_t first = random_range(*store, 220, 255);
        EXPECT_EQ(store->random_seed, seed);
        EXPECT_EQ(random_range(*store, 220, 255), first);
    }
}

TEST(SeedRandom, TakesTheFixedSeedWhenOneIsSet) {
    auto store = make_scene_store();
    store->fixed_random_seed = 0x1234;
    store->random_seed = 7;
    seed_random(*store);
    EXPECT_EQ(store->random_seed, 0x1234);
}
