/*
 * Checks what render_frame leaves in the depth and colour buffers of a scene from
 * make_frame_store. Each test fills a buffer with a value the frame has to replace, renders once
 * and compares all view_pixels cells. The depth check runs once for each render mode, the colour
 * check in mode 3 alone.
 */
#include "pipeline/render_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "pipeline/frame_scene.h"
#include "scene/scene_store.h"
#include "support/render_mode_cases.h"

namespace {

std::vector<RenderMode> every_render_mode() {
    std::vector<RenderMode> modes;
    for (int mode = 0; mode < render_mode_count; ++mode) {
        modes.push_back(static_cast<RenderMode>(mode));
    }
    return modes;
}

class DepthClear : public testing::TestWithParam<RenderMode> {};

TEST_P(DepthClear, FillsEveryCellWithTheValueOfTheMode) {
    const RenderMode mode = GetParam();
    const bool float_depth = mode == RenderMode::flat_shading_float_depth;
    auto store = make_frame_store(static_cast<std::uint8_t>(mode));
    // 77 differs from both expected values, so a cell that the clear skips fails the comparison.
    std::fill_n(store->depth_buffer, view_pixels, 77);
    render_frame(*store);
    // The float-depth mode stores 6000.1 as a single, bits 0x45BB80CD.
    const std::int32_t expected = float_depth ? 0x45BB80CD : 0x13880000;
    EXPECT_TRUE(std::all_of(store->depth_buffer, store->depth_buffer + view_pixels,
                            [&](std::int32_t cell) { return cell == expected; }));
    if (float_depth) {
        // The cell holds the float's bits in an integer. The nearest single to 6000.1 is exactly
        // 6000.10009765625, so plain equality is right here.
        EXPECT_EQ(std::bit_cast<float>(store->depth_buffer[0]), 6000.10009765625f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DepthClear, testing::ValuesIn(every_render_mode()),
                         RenderModeCaseName());

TEST(RenderFrame, WithoutTrailEffectClearsTheColourBufferToBlack) {
    auto store = make_frame_store(3);
    std::fill_n(store->color_buffer, view_pixels, 0xFFFFFFFFu);
    render_frame(*store);
    EXPECT_TRUE(std::all_of(store->color_buffer, store->color_buffer + view_pixels,
                            [](std::uint32_t p) { return p == 0; }));
}

}  // namespace
