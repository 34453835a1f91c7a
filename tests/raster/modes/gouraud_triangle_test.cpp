/*
 * Checks smoothly shaded triangles by their exact pixel colours, by comparison with the flat
 * triangle, and by drawing the same corners in other orders. Most tests start from a view at the
 * clear depth, draw, then compare whole views or walk the covered rows. One test draws twice into
 * the same view on purpose, to settle which face wins at equal depth; elsewhere that rule is the
 * reason for a new view per drawing.
 */
#include "raster/modes/gouraud_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "raster/modes/flat_triangle.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"

namespace {

using Corners = std::array<GouraudCorner, 3>;

void draw(const Corners& c, GuardedView<std::int32_t>& view) {
    draw_gouraud_triangle(c[0], c[1], c[2], view.colors(), view.depths());
}

// Triangles inside, across and beyond every edge of the view.
std::vector<std::array<ScreenPoint, 3>> random_triangles(std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> x(-200, 1100);
    std::uniform_int_distribution<int> y(-200, 800);
    std::vector<std::array<ScreenPoint, 3>> triangles;
    for (int i = 0; i < count; ++i) {
        std::array<ScreenPoint, 3> t;
        // x is taken from the generator before y, as braces evaluate left to right, so a seed
        // keeps giving the same triangles.
        for (ScreenPoint& p : t)
            p = {static_cast<std::int16_t>(x(rng)), static_cast<std::int16_t>(y(rng))};
        triangles.push_back(t);
    }
    return triangles;
}

TEST(GouraudTriangle, RedAcrossTheTopRowIs0_63_127_191) {
    // Flat top: row 0 runs from (0, 0) with red 0 to (4, 0) with red 255.
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw({GouraudCorner{{0, 0}, 10, 0, 0, 0}, GouraudCorner{{4, 0}, 10, 255, 0, 0},
          GouraudCorner{{0, 4}, 10, 0, 0, 0}},
         view);
    EXPECT_EQ(view.color(0, 0), 0xFF000000u);
    // Red rises by 255 / 4 = 63.75 a pixel and the fraction is dropped: 63.75, 127.5 and 191.25
    // become 3F, 7F and BF.
    EXPECT_EQ(view.color(1, 0), 0xFF3F0000u);
    EXPECT_EQ(view.color(2, 0), 0xFF7F0000u);
    EXPECT_EQ(view.color(3, 0), 0xFFBF0000u);
    // The right end of a row is not drawn, so red never reaches its corner value of 255 here.
    EXPECT_EQ(view.color(4, 0), GuardedView<std::int32_t>::background);
}

TEST(GouraudTriangle, OneColourAtEveryCornerDrawsTheFlatTriangle) {
    std::mt19937 rng(2);
    for (const auto& t : random_triangles(rng, 150)) {
        GuardedView<std::int32_t> gouraud{depth_clear_fixed};
        GuardedView<std::int32_t> flat{depth_clear_fixed};
        // Unequal depths give the triangle a slope, so the comparison tests depth stepping as well
        // as coverage.
        const std::int16_t z[3] = {-40, 300, 77};
        draw({GouraudCorner{t[0], z[0], 0x12, 0x34, 0x56},
              GouraudCorner{t[1], z[1], 0x12, 0x34, 0x56},
              GouraudCorner{t[2], z[2], 0x12, 0x34, 0x56}},
             gouraud);
        draw_flat_triangle(t[0], t[1], t[2], z[0], z[1], z[2], 0x00123456, flat.colors(),
                           flat.depths());
        // Shaded pixels have FF in the top byte although the flat colour is passed with 00 there;
        // the views can match only if the flat triangle stores FF too.
        ASSERT_TRUE(gouraud == flat);
    }
}

TEST(GouraudTriangle, EveryVertexOrderDrawsTheSameImage) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> channel(0, 255);
    for (const auto& t : random_triangles(rng, 40)) {
        Corners c;
        for (int k = 0; k < 3; ++k) {
            // The depths are -50, 50 and 150, so a corner that swaps places without its depth
            // would show.
            c[k] = {t[k], static_cast<std::int16_t>(100 * k - 50),
                    static_cast<std::uint16_t>(channel(rng)),
                    static_cast<std::uint16_t>(channel(rng)),
                    static_cast<std::uint16_t>(channel(rng))};
        }
        GuardedView<std::int32_t> first{depth_clear_fixed};
        draw(c, first);
        // Starts in sorted order, the one already drawn into first; next_permutation then yields
        // the other five and returns false.
        std::array<int, 3> order = {0, 1, 2};
        while (std::next_permutation(order.begin(), order.end())) {
            // A new view for each order is essential: at equal depth the earlier pixels stay, so a
            // reused view would hide any difference.
            GuardedView<std::int32_t> view{depth_clear_fixed};
            draw({c[order[0]], c[order[1]], c[order[2]]}, view);
            ASSERT_TRUE(view == first);
        }
    }
}

TEST(GouraudTriangle, EveryPixelHasTopByteFF) {
    GuardedView<std::int32_t> view{depth_clear_fixed};
    // Each corner is pure in one channel, and the third lies left of the view, so rows cut off at
    // x = 0 are included.
    draw({GouraudCorner{{5, 2}, 0, 255, 0, 0}, GouraudCorner{{300, 90}, 0, 0, 255, 0},
          GouraudCorner{{-30, 250}, 0, 0, 0, 255}},
         view);
    const auto covered = view.covered_rows();
    ASSERT_FALSE(covered.empty());
    for (const RowCover& row : covered) {
        for (int x = row.first; x <= row.last; ++x) ASSERT_EQ(view.color(x, row.y) >> 24, 0xFFu);
    }
}

TEST(GouraudTriangle, OfTwoFacesAtEqualDepthTheFirstStays) {
    GuardedView<std::int32_t> view{depth_clear_fixed};
    const Corners red = {GouraudCorner{{0, 0}, 5, 255, 0, 0}, GouraudCorner{{50, 4}, 9, 255, 0, 0},
                         GouraudCorner{{8, 40}, 1, 255, 0, 0}};
    Corners blue = red;
    // The comma joins both assignments into the loop body; depths stay those of the red face, so
    // each pixel of the second drawing ties with the first.
    for (GouraudCorner& c : blue) c.red = 0, c.blue = 255;
    draw(red, view);
    draw(blue, view);
    for (const RowCover& row : view.covered_rows()) {
        for (int x = row.first; x <= row.last; ++x) ASSERT_EQ(view.color(x, row.y), 0xFFFF0000u);
    }
}

}  // namespace
