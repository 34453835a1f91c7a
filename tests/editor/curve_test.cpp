/*
 * Checks how cubic Bézier curves become 16 samples each and how those samples reach the panel
 * buffer. evaluate_curve appends to the store's curve_points and moves curve_point_count on;
 * draw_curve_samples then paints what is stored, so evaluation has to come first.
 * refresh_panel_geometry starts the count again and evaluates the three curves from the twelve
 * control points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor/curve.h"
#include "editor/editor_panel.h"
#include "editor/panel_pixels.h"
#include "scene/scene_store.h"

namespace {

Vector3 at(float x, float y) { return {x, y, 0.0f}; }

class Curve : public testing::Test {
protected:
    std::unique_ptr<SceneStore> store = make_scene_store();
    std::uint32_t pixel(int x, int y) const { return store->panel_buffer[y * panel_size + x]; }
};

}  // namespace

// Equally spaced control points make the cubic linear, so x is 300t. Samples sit at t = k/16 for k
// = 1 to 16: the first is 300/16 = 18.75, and the start point itself is not sampled. The values
// are exact in float, hence EXPECT_EQ.
TEST_F(Curve, TheStraightCurveSamplesExactlyThreeHundredTimesT) {
    evaluate_curve(*store, {at(0, 0), at(100, 0), at(200, 0), at(300, 0)});
    ASSERT_EQ(store->curve_point_count, 16u);
    for (int k = 1; k <= 16; ++k) {
        EXPECT_EQ(store->curve_points[k - 1].x, 300.0f * k / 16.0f) << "sample " << k;
        EXPECT_EQ(store->curve_points[k - 1].y, 0.0f) << "sample " << k;
        EXPECT_EQ(store->curve_points[k - 1].z, 0.0f) << "sample " << k;
    }
    EXPECT_EQ(store->curve_points[0].x, 18.75f);
    EXPECT_EQ(store->curve_points[15].x, 300.0f);
}

TEST_F(Curve, SamplesArePaintedAtTheNearestPixelHalvesToEven) {
    evaluate_curve(*store, {at(0, 0), at(100, 0), at(200, 0), at(300, 0)});
    draw_curve_samples(*store);
    // 18.75, 37.5, 56.25, 75 and 281.25, 300.
    for (int x : {19, 38, 56, 75, 281, 300}) EXPECT_EQ(pixel(x, 0), curve_pixel) << "x " << x;
    // Truncating would paint 18 and 37; rounding 56.25 up would paint 57.
    for (int x : {18, 37, 57, 280}) EXPECT_EQ(pixel(x, 0), 0u) << "x " << x;
}

// At t = k/16 the weights are multiples of 1/4096 that add up to exactly 1, so equal points come
// back without rounding error.
TEST_F(Curve, FourEqualPointsGiveSixteenEqualSamplesOnOnePixel) {
    evaluate_curve(*store, {at(100, 200), at(100, 200), at(100, 200), at(100, 200)});
    draw_curve_samples(*store);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(store->curve_points[k].x, 100.0f);
        EXPECT_EQ(store->curve_points[k].y, 200.0f);
        EXPECT_EQ(store->curve_points[k].z, 0.0f);
    }
    int painted = 0;
    for (std::uint32_t p : store->panel_buffer) painted += p == curve_pixel;
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(pixel(100, 200), curve_pixel);
}

TEST_F(Curve, TheLastSampleIsTheLastControlPointExactly) {
    evaluate_curve(*store, {at(3, 397), at(211, 7), at(389, 131), at(17, 263)});
    EXPECT_EQ(store->curve_points[15].x, 17.0f);
    EXPECT_EQ(store->curve_points[15].y, 263.0f);
}

// Four t values go in at once, one per lane: the table's rows are the weights, its columns the
// lanes.
TEST_F(Curve, TheWeightsFollowTheirOrderOfOperations) {
    const BezierWeights4 w = bezier_weights4(lanes_of(0.25f, 0.5f, 0.0f, 1.0f));
    const LaneValues w0 = values_of(w.w0);
    const LaneValues w1 = values_of(w.w1);
    const LaneValues w2 = values_of(w.w2);
    const LaneValues w3 = values_of(w.w3);
    // t = 0.25: 27/64, 27/64, 9/64, 1/64; t = 0.5: 1/8, 3/8, 3/8, 1/8; the ends 1 and 0.
    const float expected[4][4] = {{27 / 64.0f, 0.125f, 1.0f, 0.0f},
                                  {27 / 64.0f, 0.375f, 0.0f, 0.0f},
                                  {9 / 64.0f, 0.375f, 0.0f, 0.0f},
                                  {1 / 64.0f, 0.125f, 0.0f, 1.0f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w0.value[k], expected[0][k]) << "lane " << k;
        EXPECT_EQ(w1.value[k], expected[1][k]) << "lane " << k;
        EXPECT_EQ(w2.value[k], expected[2][k]) << "lane " << k;
        EXPECT_EQ(w3.value[k], expected[3][k]) << "lane " << k;
    }
}

TEST_F(Curve, EachCurveAppendsSixteenSamples) {
    for (std::uint32_t count : {16u, 32u, 48u}) {
        evaluate_curve(*store, {at(1, 1), at(2, 2), at(3, 3), at(4, 4)});
        EXPECT_EQ(store->curve_point_count, count);
    }
}

TEST_F(Curve, ARefreshStartsTheCountAfreshAndEndsAtFortyEight) {
    // A stale count: without a reset the three curves would end at 7 + 48 = 55.
    store->curve_point_count = 7;
    for (int i = 0; i < 12; ++i) store->control_points[i] = {static_cast<std::int16_t>(30 * i), 0};
    refresh_panel_geometry(*store);
    EXPECT_EQ(store->curve_point_count, 48u);
    // Curve n ends on control point 4n + 3: samples 15, 31 and 47.
    EXPECT_EQ(store->curve_points[15].x, 90.0f);
    // Curve 1 ends on control point 7, at x = 30 * 7 = 210.
    EXPECT_EQ(store->curve_points[31].x, 210.0f);
    EXPECT_EQ(store->curve_points[47].x, 330.0f);
}
