#include "shading/height_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "raster/modes/height_slopes.h"
#include "scene/random.h"
#include "scene/scene_store.h"
#include "shading/textures.h"
#include "support/case_names.h"

namespace {

constexpr std::uint32_t middle = 256 * map_size + 256;
constexpr std::uint32_t last = map_pixels - 1;

// A height map of zeros with 255 in one cell, after one smoothing pass.
struct SmoothingCase {
    const char* what;
    std::uint32_t raised;
    std::uint32_t cell;
    std::uint8_t expected;
};

class OneSmoothingPass : public testing::TestWithParam<SmoothingCase> {};

TEST_P(OneSmoothingPass, GivesTheMeanOfTheNeighboursAsTheyStandInThePass) {
    const SmoothingCase& c = GetParam();
    auto store = make_scene_store();
    store->height_map[c.raised] = 255;
    smooth_height_map_once(*store);
    EXPECT_EQ(store->height_map[c.cell], c.expected);
}

// The cells before and above take the old 255; the cell itself the new 63s before and above
// it; the cells after and below the new, smaller values around them.
INSTANTIATE_TEST_SUITE_P(
    Cells, OneSmoothingPass,
    testing::Values(SmoothingCase{"cell above", middle, middle - map_size, 63},
                    SmoothingCase{"cell before", middle, middle - 1, 63},
                    SmoothingCase{"the cell itself", middle, middle, 31},
                    SmoothingCase{"cell after", middle, middle + 1, 11},
                    SmoothingCase{"cell below", middle, middle + map_size, 11},
                    // The last cell's next one is the first cell of the map, and the one
                    // below it is cell 511 of the top row.
                    SmoothingCase{"after the last cell wraps to the first", last, 0, 63},
                    SmoothingCase{"below the last cell wraps to the top row", last, map_size - 1,
                                  63},
                    // The first row's cell above is in the bottom row.
                    SmoothingCase{"above the first row wraps to the bottom row", map_size, 0, 63}),
    CaseNameFromWhat{});

// The pass as one loop with every index wrapped, in element order and in place.
void smooth_plainly(std::vector<std::uint8_t>& h) {
    for (std::uint32_t i = 0; i < map_pixels; ++i) {
        const std::uint32_t sum = h[(i - 1) % map_pixels] + h[(i + 1) % map_pixels] +
                                  h[(i - map_size) % map_pixels] + h[(i + map_size) % map_pixels];
        h[i] = static_cast<std::uint8_t>(sum / 4);
    }
}

TEST(OneSmoothingPass, MatchesAPlainLoopCellByCellOnRandomNoise) {
    std::mt19937 generator(2064);
    std::uniform_int_distribution<int> byte(0, 255);
    auto store = make_scene_store();
    std::generate_n(store->height_map, map_pixels,
                    [&] { return static_cast<std::uint8_t>(byte(generator)); });
    std::vector<std::uint8_t> expected(store->height_map, store->height_map + map_pixels);
    smooth_plainly(expected);
    smooth_height_map_once(*store);
    for (std::uint32_t i = 0; i < map_pixels; ++i) {
        ASSERT_EQ(store->height_map[i], expected[i]) << "cell " << i;
    }
}

TEST(OneSmoothingPass, ALoneHeightInTheFirstCellIsGoneBecauseEveryNeighbourReadsItsNewValue) {
    // Cell 0 goes first and does not count itself; all four of its neighbours, the wrapped
    // ones at the end of the map included, come later and read its new 0.
    auto store = make_scene_store();
    store->height_map[0] = 255;
    smooth_height_map_once(*store);
    EXPECT_TRUE(std::all_of(store->height_map, store->height_map + map_pixels,
                            [](std::uint8_t h) { return h == 0; }));
}

struct GreyCase {
    const char* what;
    std::uint32_t texel;
    std::uint8_t grey;
};

class TextureGreySource : public testing::TestWithParam<GreyCase> {};

TEST_P(TextureGreySource, IsTheMeanOfTheThreeChannelsRoundedDown) {
    const GreyCase& c = GetParam();
    auto store = make_scene_store();
    store->height_source = height_from_texture_grey;
    std::fill_n(store->texture, map_pixels, c.texel);
    fill_height_source(*store);
    EXPECT_EQ(store->height_map[0], c.grey);
    EXPECT_EQ(store->height_map[last], c.grey);
}

INSTANTIATE_TEST_SUITE_P(Texels, TextureGreySource,
                         testing::Values(GreyCase{"white stripe", 0xFFFFFFFFu, 255},
                                         GreyCase{"red stripe", 0x00FF0000u, 85},
                                         GreyCase{"logo background", 0x00FFFFFFu, 255},
                                         GreyCase{"logo line", 0x0000FF00u, 85},
                                         GreyCase{"the top byte alone", 0xFF000000u, 0},
                                         GreyCase{"a sum of 5", 0x00000203u, 1}),
                         CaseNameFromWhat{});

TEST(TextureGreySource, FollowsTheStripesColumnByColumnAndDrawsNoRandomNumbers) {
    auto store = make_scene_store();
    store->height_source = height_from_texture_grey;
    store->random_seed = 0x4321;
    make_stripe_texture(*store);
    fill_height_source(*store);
    for (int i = 0; i < map_pixels; ++i) {
        ASSERT_EQ(store->height_map[i], (i % map_size) % 32 < 16 ? 255 : 85) << "cell " << i;
    }
    build_height_map(*store);
    EXPECT_EQ(store->random_seed, 0x4321);
}

TEST(RandomHeightSource, DrawsOneValueOf0To254PerCellInElementOrder) {
    auto store = make_scene_store();
    auto draws = make_scene_store();
    store->random_seed = draws->random_seed = 0x1234;
    fill_height_source(*store);
    for (int i = 0; i < map_pixels; ++i) {
        ASSERT_EQ(store->height_map[i], random_range(*draws, 0, 255)) << "cell " << i;
    }
    EXPECT_EQ(store->random_seed, draws->random_seed);
    EXPECT_EQ(*std::max_element(store->height_map, store->height_map + map_pixels), 254);
}

TEST(HeightMap, IsTheSourceSmoothedFourTimes) {
    // One raised cell of the texture's grey; its column from four rows above to three below.
    // Three passes would leave 0, 3, 11, 14, 11, 6, 3, 1 there, five 1, 3, 5, 6, 5, 3, 1, 0.
    auto store = make_scene_store();
    store->height_source = height_from_texture_grey;
    store->texture[middle] = 0x00FFFFFFu;
    build_height_map(*store);
    const std::uint8_t expected[] = {0, 4, 8, 9, 7, 4, 2, 0};
    for (int row = -4; row <= 3; ++row) {
        EXPECT_EQ(store->height_map[middle + row * map_size], expected[row + 4]) << "row " << row;
    }
}

TEST(HeightMap, ComesWithTheSlopesOfTheSmoothedMap) {
    // In the raised cell's smoothed column (the figures above): 3 rows up the upper neighbour
    // is 0 and the lower 8; at the cell itself 9 above and 4 below.
    auto store = make_scene_store();
    store->height_source = height_from_texture_grey;
    store->texture[middle] = 0x00FFFFFFu;
    build_height_map(*store);
    EXPECT_EQ(slope_down(store->height_slopes[middle - 3 * map_size]), -8);
    EXPECT_EQ(slope_down(store->height_slopes[middle]), 5);
    for (std::uint32_t cell = 0; cell < map_pixels; ++cell) {
        ASSERT_EQ(store->height_slopes[cell], height_slopes_at(store->height_map, cell)) << cell;
    }
}

}  // namespace
