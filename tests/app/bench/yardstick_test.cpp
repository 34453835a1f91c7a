// The yardstick writes the frame's memory: every colour and depth cell of the view, each pass.
#include "app/bench/yardstick.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "raster/scan/fixed_point.h"
#include "scene/scene_store.h"

TEST(Yardstick, EveryPassWritesEveryColourAndDepthCellOfTheView) {
    auto store = make_scene_store();
    std::fill_n(store->depth_buffer, view_pixels, 0);  // nearer than any pass: it starts from the clear
    const double ms = time_yardstick(*store, 3);
    EXPECT_GT(ms, 0.0);
    EXPECT_TRUE(std::all_of(store->depth_buffer, store->depth_buffer + view_pixels,
                            [](std::int32_t cell) { return cell == depth_clear_fixed - 3; }));
    EXPECT_TRUE(std::all_of(store->color_buffer, store->color_buffer + view_pixels,
                            [](std::uint32_t cell) { return cell == 0x00808080u; }));
}
