// F5, F6 and F7: the texture projection, the height source and the texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app_fixture.h"
#include "shading/height_map.h"
#include "shading/textures.h"

namespace {

constexpr std::uint32_t logo_background = 0x00FFFFFFu;
constexpr std::uint32_t logo_line = 0x0000FF00u;

// Returns a copy, so a map kept before a key press stays as it was when the store's own is
// rebuilt.
std::vector<std::uint8_t> heights(const SceneStore& store) {
    return {store.height_map, store.height_map + map_pixels};
}

std::vector<std::uint32_t> texels(const SceneStore& store) {
    return {store.texture, store.texture + map_pixels};
}

std::vector<std::uint32_t> stripe_texels() {
    auto stripes = make_scene_store();
    make_stripe_texture(*stripes);
    return texels(*stripes);
}

// The height map that a store with this store's texture and height source builds from seed.
std::vector<std::uint8_t> height_map_built_from(const SceneStore& store, std::uint16_t seed) {
    auto fresh = make_scene_store();
    // The grey source reads the texture, so the copy has to be in place before the build.
    std::copy_n(store.texture, map_pixels, fresh->texture);
    fresh->height_source = store.height_source;
    // Sets the running state of the generator, not fixed_random_seed, so the noise goes on from a
    // state kept just before a key press.
    fresh->random_seed = seed;
    build_height_map(*fresh);
    return heights(*fresh);
}

// Vertex 1 of the small model, (4, 0, 0), is (1, -0.5, -0.75) once normalised.
struct ProjectedVertex {
    int projection;
    std::int16_t u;
    std::int16_t v;
};

}  // namespace

class TextureKeys : public StartedApp {
protected:
    // Each test begins with a complete scene: projection 0, heights from noise and the stripe
    // texture.
    void SetUp() override { start(); }
};

TEST_F(TextureKeys, F5StepsThroughTheFourProjectionsAndBackToTheSameCoordinates) {
    const std::vector<TexCoord> at_start(store->tex_coords,
                                         store->tex_coords + store->vertex_count);
    // Projections 0 to 2 each take two axes as 256 + 256 * c. With y = -0.5 giving 128 and z =
    // -0.75 giving 64, projection 1 yields (y, z) and projection 2 yields (z, y). The last step is
    // 0, which closes the cycle.
    const ProjectedVertex steps[] = {{1, 128, 64}, {2, 64, 128}, {3, 346, 227}, {0, 512, 128}};
    for (const ProjectedVertex& step : steps) {
        press(vk_f5);
        EXPECT_EQ(store->texture_projection, step.projection);
        EXPECT_EQ(store->tex_coords[1].u, step.u) << "projection " << step.projection;
        EXPECT_EQ(store->tex_coords[1].v, step.v) << "projection " << step.projection;
    }
    // Compares the whole mesh exactly: each projection starts from the vertices, so nothing may
    // add up over a cycle.
    for (std::size_t i = 0; i < at_start.size(); ++i) {
        EXPECT_EQ(store->tex_coords[i].u, at_start[i].u) << "vertex " << i;
        EXPECT_EQ(store->tex_coords[i].v, at_start[i].v) << "vertex " << i;
    }
}

TEST_F(TextureKeys, F6SwitchesTheHeightMapToTheTexturesGreyAndBackToNewNoise) {
    const std::vector<std::uint8_t> noise = heights(*store);
    // Read before the key press, because building noise moves the generator on.
    const std::uint16_t seed = store->random_seed;

    press(vk_f6);
    EXPECT_EQ(store->height_source, height_from_texture_grey);
    EXPECT_EQ(texels(*store), stripe_texels());
    EXPECT_EQ(store->random_seed, seed);  // the grey draws no random numbers
    EXPECT_EQ(heights(*store), height_map_built_from(*store, seed));
    EXPECT_NE(heights(*store), noise);

    press(vk_f6);
    EXPECT_EQ(store->height_source, height_from_random);
    // The seed kept at the top still applies, since the step through grey left the generator where
    // it was.
    EXPECT_EQ(heights(*store), height_map_built_from(*store, seed));
    EXPECT_NE(heights(*store), noise);  // the generator has gone on since start-up
}

TEST_F(TextureKeys, F7DrawsTheLogoInGreenOnWhiteAndLeavesTheViewAlone) {
    const std::uint16_t seed = store->random_seed;
    const std::vector<std::uint32_t> view(store->color_buffer, store->color_buffer + view_pixels);
    press(vk_f7);
    EXPECT_EQ(store->texture_choice, texture_logo);
    EXPECT_EQ(std::vector<std::uint32_t>(store->color_buffer, store->color_buffer + view_pixels), view);

    // Both start outside the columns, so a logo without a green texel fails the two checks below
    // instead of passing by chance.
    int leftmost_green = map_size;
    int rightmost_green = -1;
    for (int i = 0; i < map_pixels; ++i) {
        const std::uint32_t texel = store->texture[i];
        // Stops at the first foreign colour; an EXPECT here could report a failure for every texel
        // of the map.
        ASSERT_TRUE(texel == logo_background || texel == logo_line)
            << "texel " << i << ": " << std::hex << texel;
        if (texel == logo_line) {
            // Texels are stored row by row, so the remainder is the column.
            leftmost_green = std::min(leftmost_green, i % map_size);
            rightmost_green = std::max(rightmost_green, i % map_size);
        }
    }
    // The logo's x spans -1 to 1 once normalised, 100 texels a unit either side of 256.
    EXPECT_EQ(leftmost_green, 156);
    EXPECT_EQ(rightmost_green, 356);
    // The height map is rebuilt after the texture, here from new noise.
    EXPECT_EQ(heights(*store), height_map_built_from(*store, seed));
}

TEST_F(TextureKeys, F7TwiceRebuildsTheStripesAndANewRandomHeightMap) {
    press(vk_f7);
    const std::vector<std::uint8_t> after_the_logo = heights(*store);
    // Taken after the first F7, which has itself drawn noise. The seed from start-up would
    // reproduce the logo's height map, not the one the second press builds.
    const std::uint16_t seed = store->random_seed;
    press(vk_f7);
    EXPECT_EQ(store->texture_choice, texture_stripes);
    EXPECT_EQ(texels(*store), stripe_texels());
    EXPECT_EQ(heights(*store), height_map_built_from(*store, seed));
    EXPECT_NE(heights(*store), after_the_logo);
}

TEST_F(TextureKeys, F7RebuildsAHeightMapOfTheTexturesGreyFromTheNewTexture) {
    press(vk_f6);
    const std::vector<std::uint8_t> stripes_grey = heights(*store);
    press(vk_f7);
    // Fails if the height map is built before the new texture, as it would then still hold the
    // grey of the stripes. The seed passed here has no effect, because the grey source draws no
    // numbers.
    EXPECT_EQ(heights(*store), height_map_built_from(*store, store->random_seed));
    EXPECT_NE(heights(*store), stripes_grey);
}
