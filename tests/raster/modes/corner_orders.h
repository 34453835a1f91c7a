// Corner order and winding never matter to a triangle rasterizer: the sort by y, not the order
// a face stores, decides its edges.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"

// draw(corners, view) draws one triangle into a fresh view; all six orders of the corners must
// leave the same cells.
template <class Corner, class Draw>
void expect_every_corner_order_draws_the_same(const std::array<Corner, 3>& c, Draw draw) {
    GuardedView<std::int32_t> first{depth_clear_fixed};
    draw(c, first);
    std::array<int, 3> order = {0, 1, 2};
    while (std::next_permutation(order.begin(), order.end())) {
        GuardedView<std::int32_t> view{depth_clear_fixed};
        draw(std::array<Corner, 3>{c[order[0]], c[order[1]], c[order[2]]}, view);
        ASSERT_TRUE(view == first) << "order " << order[0] << order[1] << order[2];
    }
}
