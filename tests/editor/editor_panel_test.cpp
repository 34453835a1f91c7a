#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/editor_panel.h"
#include "editor/panel_pixels.h"
#include "scene/scene_store.h"
#include "support/case_names.h"

namespace {

// Points far apart, so that no line or curve sample crosses the markers tested below.
void place_points_apart(SceneStore& store) {
    const PanelPoint points[12] = {{100, 300}, {110, 300}, {120, 300}, {130, 300},
                                   {200, 300}, {210, 300}, {220, 300}, {230, 300},
                                   {300, 300}, {310, 300}, {320, 300}, {330, 300}};
    std::copy(std::begin(points), std::end(points), store.control_points);
}

class EditorPanel : public testing::Test {
protected:
    std::unique_ptr<SceneStore> store = make_scene_store();
    std::uint32_t pixel(int x, int y) const { return store->panel_buffer[y * panel_size + x]; }
    // What a moved point brings about: the geometry refreshed, then the panel painted.
    void redraw() {
        refresh_panel_geometry(*store);
        draw_editor_panel(*store);
    }
    // Every pixel of the block, and none just outside it, reads the value.
    void expect_block(int left, int top, std::uint32_t value) const {
        for (int y = top; y < top + 5; ++y) {
            for (int x = left; x < left + 5; ++x) EXPECT_EQ(pixel(x, y), value) << x << ", " << y;
        }
        EXPECT_NE(pixel(left + 5, top + 2), value);
        EXPECT_NE(pixel(left - 1, top + 2), value);
        EXPECT_NE(pixel(left + 2, top - 1), value);
        EXPECT_NE(pixel(left + 2, top + 5), value);
    }
};

struct MarkerCase {
    const char* what;
    PanelPoint point;
    std::uint8_t pick_id;
    int left;  // the block's first column and row
    int top;
    std::uint32_t value;
};

class Marker : public EditorPanel, public testing::WithParamInterface<MarkerCase> {};

}  // namespace

TEST_P(Marker, FillsTheFiveByFiveBlockLeftOfItsClampedPoint) {
    const MarkerCase& c = GetParam();
    std::fill_n(store->panel_buffer, panel_pixels, background_pixel);
    draw_marker(*store, c.point, c.pick_id);
    expect_block(c.left, c.top, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    EditorPanel, Marker,
    testing::Values(MarkerCase{"control point 0 at 100 200", {100, 200}, 0, 95, 198, 0x00FF0000},
                    MarkerCase{"control point 11 at 100 200", {100, 200}, 11, 95, 198, 0x0BFF0000},
                    MarkerCase{"first axis point", {15, 15}, 253, 10, 13, 0xFD00FFFF},
                    MarkerCase{"second axis point", {30, 30}, 254, 25, 28, 0xFE00FFFF},
                    MarkerCase{"point at 399 399 clamps to 395", {399, 399}, 3, 390, 393, 0x03FF0000},
                    MarkerCase{"point at 0 0 clamps to 5", {0, 0}, 7, 0, 3, 0x07FF0000}),
    CaseNameFromWhat());

TEST_F(EditorPanel, ARedrawPaintsBackgroundMarkersLinesAndCurves) {
    place_points_apart(*store);
    redraw();
    EXPECT_EQ(pixel(399, 0), background_pixel);
    EXPECT_EQ(pick_id_of(pixel(399, 0)), background_pick_id);
    // Marker of control point 4 at (200, 300): columns 195 to 199, rows 298 to 302. Its own
    // pixel starts its handle line, green; the last point of a curve is its last sample, white.
    EXPECT_EQ(pick_id_of(pixel(195, 298)), 4);
    EXPECT_EQ(pixel(199, 302), marker_pixel(4));
    EXPECT_EQ(pixel(200, 300), 0x0000FF00u);
    EXPECT_EQ(pixel(230, 300), curve_pixel);
    EXPECT_EQ(pick_id_of(pixel(230, 300)), 0);
    // The axis line from (15, 15) to (30, 30) passes between the markers in green.
    EXPECT_EQ(pixel(22, 22), 0x0000FF00u);
    EXPECT_EQ(store->axis_start.x, 15.0f);
    EXPECT_EQ(store->axis_end.y, 30.0f);
    EXPECT_EQ(store->axis_end.z, 0.0f);
}

TEST_F(EditorPanel, PaintingShowsTheSamplesOfTheLastRefreshAndChangesNoGeometry) {
    place_points_apart(*store);
    refresh_panel_geometry(*store);
    const std::vector<Vector3> samples(store->curve_points, store->curve_points + 48);
    // Moved without a refresh: the markers follow, the samples and axis vectors do not.
    store->control_points[7] = {250, 320};
    store->axis_points[0] = {50, 60};
    draw_editor_panel(*store);
    EXPECT_EQ(pixel(230, 300), curve_pixel);  // curve 1's last sample, still at its old end
    EXPECT_EQ(pick_id_of(pixel(247, 320)), 7);
    EXPECT_EQ(store->curve_point_count, 48u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(store->curve_points[i].x, samples[i].x) << "sample " << i;
        EXPECT_EQ(store->curve_points[i].y, samples[i].y) << "sample " << i;
    }
    EXPECT_EQ(store->axis_start.x, 15.0f);
    EXPECT_EQ(store->axis_start.y, 15.0f);
}

TEST_F(EditorPanel, TheLaterOfTwoOverlappingMarkersOwnsTheSharedPixels) {
    place_points_apart(*store);
    store->control_points[9] = {300, 100};
    store->control_points[10] = {302, 101};
    // An axis point under control point 9's marker.
    store->axis_points[1] = {298, 99};
    redraw();
    EXPECT_EQ(pick_id_of(pixel(298, 100)), 10);  // shared by 9 and 10
    EXPECT_EQ(pick_id_of(pixel(295, 98)), 9);    // 9 over the axis point
    EXPECT_EQ(pick_id_of(pixel(293, 101)), 254);  // the axis point's own corner
}

TEST_F(EditorPanel, ItsLinesStayOutOfTheView) {
    place_points_apart(*store);
    redraw();
    EXPECT_TRUE(std::all_of(store->color_buffer, store->color_buffer + view_pixels,
                            [](std::uint32_t pixel) { return pixel == 0; }));
}

TEST_F(EditorPanel, TheAxisLineIsDrawnUnderTheMarkersOfItsPoints) {
    // With the initial axis points the line runs from (15, 15) to (30, 30): the marker of
    // (15, 15) spans columns 10 to 14, left of the line, and the marker of (30, 30) spans
    // columns 25 to 29, which the line crosses only at (27, 27) to (29, 29) before the
    // markers are drawn.
    place_points_apart(*store);
    redraw();
    EXPECT_EQ(pixel(15, 15), 0x0000FF00u);
    EXPECT_EQ(pick_id_of(pixel(14, 15)), 253);
    EXPECT_EQ(pixel(28, 28), 0xFE00FFFFu);
}
