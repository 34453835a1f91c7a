/*
 * Runs the vector fade and its plain twin through the same checks, then compares them with each
 * other on random pixels. A fade takes the pixel buffer and a number of passes and rewrites the
 * buffer in place, so pixels visited later read neighbours that have already changed. The last
 * test renders whole frames to show that trail_effect decides between one fade pass and a clear.
 */
#include "pipeline/fade_color_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "pipeline/frame_scene.h"
#include "pipeline/render_frame.h"
#include "scene/scene_store.h"

namespace {

using FadeRoutine = void (*)(std::uint32_t*, int);

struct FadeVariant {
    const char* name;
    FadeRoutine fade;
};

void PrintTo(const FadeVariant& variant, std::ostream* out) { *out << variant.name; }

const FadeVariant fade_variants[] = {{"vector", fade_color_buffer},
                                     {"plain", fade_color_buffer_plain}};

// White has four equal bytes and each byte fades in the same way, so one value describes the
// pixel.
struct FadedPixel {
    int x, y;
    std::uint32_t byte;  // the value of all four bytes
};

// One white pixel at (450, 300) after one pass. The pattern leans down and to the right
// because the walk updates in place.
const FadedPixel white_pixel_fade[] = {
    {450, 299, 63}, {454, 299, 15}, {458, 299, 3},
    {446, 300, 63}, {450, 300, 31}, {454, 300, 11}, {458, 300, 3},
    {446, 301, 15}, {450, 301, 11}, {454, 301, 5},  {458, 301, 2},
    {446, 302, 3},  {450, 302, 3},  {454, 302, 2},
};

// The standard fixes the sequence of mt19937 for a given seed, so a failure repeats with the same
// pixels. The buffer must hold view_pixels elements.
void fill_random(std::uint32_t* pixels, unsigned seed) {
    std::mt19937 random(seed);
    std::generate(pixels, pixels + view_pixels,
                  [&] { return static_cast<std::uint32_t>(random()); });
}

class FadeOfOneWhitePixel : public testing::TestWithParam<FadeVariant> {};

TEST_P(FadeOfOneWhitePixel, SpreadsIntoTheListedValuesAndNothingElse) {
    auto store = make_scene_store();
    store->color_buffer[300 * view_width + 450] = 0xFFFFFFFF;
    GetParam().fade(store->color_buffer, 1);
    // Starting from 0 means that pixels missing from the table are checked as well: they must stay
    // black.
    std::vector<std::uint32_t> expected(view_pixels, 0);
    // The multiplication copies the byte into all four places, so 63 becomes 0x3F3F3F3F. The table
    // shows the in-place walk: (450, 300) ends at 31, a quarter of the 63 above it plus the 63
    // four columns to its left, rounded down, both being values already rewritten.
    for (const FadedPixel& p : white_pixel_fade) {
        expected[p.y * view_width + p.x] = p.byte * 0x01010101u;
    }
    // ASSERT stops at the first wrong pixel; a broken fade could otherwise report hundreds of
    // thousands.
    for (int i = 0; i < view_pixels; ++i) {
        ASSERT_EQ(store->color_buffer[i], expected[i])
            << "pixel (" << i % view_width << ", " << i / view_width << ")";
    }
}

TEST_P(FadeOfOneWhitePixel, ClearsRows0And597AndLeavesRows598And599) {
    auto store = make_scene_store();
    fill_random(store->color_buffer, 11);
    // The rows are copied before the pass because the fade overwrites its input.
    const std::vector<std::uint32_t> last_rows(store->color_buffer + 598 * view_width,
                                               store->color_buffer + view_pixels);
    GetParam().fade(store->color_buffer, 1);
    for (const int row : {0, 597}) {
        const std::uint32_t* begin = store->color_buffer + row * view_width;
        EXPECT_TRUE(std::all_of(begin, begin + view_width, [](std::uint32_t p) { return p == 0; }))
            << "row " << row;
    }
    EXPECT_TRUE(std::equal(last_rows.begin(), last_rows.end(),
                           store->color_buffer + 598 * view_width));
}

INSTANTIATE_TEST_SUITE_P(Variants, FadeOfOneWhitePixel, testing::ValuesIn(fade_variants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fade, VectorPassMatchesItsPlainTwinBitForBit) {
    auto vector_store = make_scene_store();
    auto plain_store = make_scene_store();
    // Both buffers are refilled for each combination, so a difference cannot carry over from an
    // earlier one. With three passes each pass works on the output of the one before.
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const int passes : {1, 3}) {
            fill_random(vector_store->color_buffer, seed);
            std::copy_n(vector_store->color_buffer, view_pixels, plain_store->color_buffer);
            fade_color_buffer(vector_store->color_buffer, passes);
            fade_color_buffer_plain(plain_store->color_buffer, passes);
            ASSERT_TRUE(std::equal(vector_store->color_buffer,
                                   vector_store->color_buffer + view_pixels,
                                   plain_store->color_buffer))
                << "seed " << seed << ", " << passes << " passes";
        }
    }
}

// The scene has no faces, so what is left in the buffer comes from the fade or the clear alone.
// The values 31 and 63 are those of a single pass.
TEST(Fade, FrameFadesWithTheTrailEffectAndClearsWithout) {
    for (const std::uint8_t trail : {std::uint8_t{0}, std::uint8_t{255}}) {
        auto store = make_frame_store(0);
        store->trail_effect = trail;
        store->color_buffer[300 * view_width + 450] = 0xFFFFFFFF;
        // The fade leaves row 599 alone, so this pixel survives a fading frame unchanged, while a
        // clear wipes it.
        store->color_buffer[599 * view_width + 3] = 0x01020304;
        render_frame(*store);
        EXPECT_EQ(pixel_at(*store, 450, 300), trail ? 31u * 0x01010101u : 0u);
        EXPECT_EQ(pixel_at(*store, 446, 300), trail ? 63u * 0x01010101u : 0u);
        EXPECT_EQ(pixel_at(*store, 3, 599), trail ? 0x01020304u : 0u);
    }
}

}  // namespace
