#include "pipeline/render_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "scene/scene_store.h"
#include "pipeline/frame_scene.h"

namespace {

class DepthClear : public testing::TestWithParam<int> {};

TEST_P(DepthClear, FillsEveryCellWithTheValueOfTheMode) {
    const int mode = GetParam();
    auto store = make_frame_store(static_cast<std::uint8_t>(mode));
    std::fill_n(store->depth_buffer, view_pixels, 77);
    render_frame(*store);
    // The float-depth mode stores 6000.1 as a single, bits 0x45BB80CD.
    const std::int32_t expected = mode == 10 ? 0x45BB80CD : 0x13880000;
    EXPECT_TRUE(std::all_of(store->depth_buffer, store->depth_buffer + view_pixels,
                            [&](std::int32_t cell) { return cell == expected; }));
    if (mode == 10) {
        EXPECT_EQ(std::bit_cast<float>(store->depth_buffer[0]), 6000.10009765625f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DepthClear, testing::Range(0, 14));

TEST(RenderFrame, WithoutTrailEffectClearsTheColourBufferToBlack) {
    auto store = make_frame_store(3);
    std::fill_n(store->color_buffer, view_pixels, 0xFFFFFFFFu);
    render_frame(*store);
    EXPECT_TRUE(std::all_of(store->color_buffer, store->color_buffer + view_pixels,
                            [](std::uint32_t p) { return p == 0; }));
}

// A mesh in the middle of the view, drawn by a mode that has no rasterizer yet, leaves only
// the cleared background.
class ModeWithoutRasterizer : public testing::TestWithParam<int> {};

TEST_P(ModeWithoutRasterizer, DrawsNothing) {
    auto store = make_frame_store(static_cast<std::uint8_t>(GetParam()));
    const std::uint16_t a = add_screen_vertex(*store, 400, 250);
    const std::uint16_t b = add_screen_vertex(*store, 500, 260);
    const std::uint16_t c = add_screen_vertex(*store, 440, 350);
    add_face(*store, a, b, c);
    render_frame(*store);
    EXPECT_TRUE(std::all_of(store->color_buffer, store->color_buffer + view_pixels,
                            [](std::uint32_t p) { return p == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeWithoutRasterizer, testing::Values(3, 4, 5, 6, 7, 8, 11, 12));

}  // namespace
