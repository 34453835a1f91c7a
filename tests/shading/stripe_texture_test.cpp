/*
 * Checks the texture that make_stripe_texture writes into a scene store, first at single positions
 * from a table, then as a whole. The table pins runs of 16 white and 16 red texels along u, and
 * the second test carries that pattern to every v by comparing each texel with the one above it in
 * the first row.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/scene_store.h"
#include "shading/textures.h"
#include "support/case_names.h"

namespace {

constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t red = 0x00FF0000u;

struct StripeCase {
    const char* what;
    int u;
    int v;
    std::uint32_t texel;
};

class StripeTexture : public testing::TestWithParam<StripeCase> {};

TEST_P(StripeTexture, HoldsTheTexelOfItsStripe) {
    const StripeCase& c = GetParam();
    auto store = make_scene_store();
    make_stripe_texture(*store);
    // Rows follow one another, map_size texels each, so v picks the row and u the place in it.
    EXPECT_EQ(store->texture[c.v * map_size + c.u], c.texel);
}

INSTANTIATE_TEST_SUITE_P(Texels, StripeTexture,
                         testing::Values(StripeCase{"first white texel", 0, 0, white},
                                         StripeCase{"last of the first white run", 15, 0, white},
                                         StripeCase{"first red texel", 16, 0, red},
                                         StripeCase{"last of the first red run", 31, 0, red},
                                         StripeCase{"white again at 32", 32, 0, white},
                                         StripeCase{"last texel of the map", 511, 511, red}),
                         CaseNameFromWhat{});

TEST(StripeTexture, EveryRowIsTheFirstRowAndOverwritesWhatWasThere) {
    auto store = make_scene_store();
    // The filler is neither white nor red, so a texel skipped in a later row would differ from the
    // stripe above it.
    std::fill_n(store->texture, map_pixels, 0x12345678u);
    make_stripe_texture(*store);
    for (int i = 0; i < map_pixels; ++i) {
        ASSERT_EQ(store->texture[i], store->texture[i % map_size]) << "texel " << i;
    }
}

}  // namespace
