/*
 * Exercises dragging in the editor panel through three calls: pick_panel_point reads the pick id
 * in the top byte of the painted panel pixel and sets drag_active and drag_id, drag_panel_point
 * moves that point and rebuilds panel and solid, release_panel_point ends the drag. Because
 * picking reads pixels, the panel must be drawn before a press. Pick and drag take client
 * coordinates, offset from panel pixels by 500 columns and 230 rows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/editor_mouse.h"
#include "editor/editor_panel.h"
#include "editor/panel_pixels.h"
#include "editor/solids.h"
#include "scene/scene_store.h"
#include "support/case_names.h"

namespace {

// Client coordinates of a panel pixel.
constexpr std::int16_t client_x(int px) { return static_cast<std::int16_t>(px + 500); }
constexpr std::int16_t client_y(int py) { return static_cast<std::int16_t>(py + 230); }

class EditorMouse : public testing::Test {
protected:
    EditorMouse() {
        for (int i = 0; i < 12; ++i) {
            store->control_points[i] = {static_cast<std::int16_t>(50 + 25 * i), 300};
        }
        // Presses are ignored in the model file, logo and tetrahedron sources, so the fixture
        // selects the lathe.
        store->object_source = ObjectSource::lathe;
        refresh_panel_geometry(*store);
        draw_editor_panel(*store);
    }
    // Presses on the middle of point i's marker, left of the point.
    void press_on_control_point(int i) {
        const PanelPoint p = store->control_points[i];
        // The fixture's points share row 300, where handles and curve samples run, so the press
        // goes one row lower, onto marker pixels alone. Point 5 at (175, 300) is pressed at (172,
        // 301).
        pick_panel_point(*store, client_x(p.x - 3), client_y(p.y + 1));
    }
    std::unique_ptr<SceneStore> store = make_scene_store();
};

}  // namespace

TEST_F(EditorMouse, PressingOnAMarkerPicksItsPoint) {
    press_on_control_point(5);
    EXPECT_EQ(store->drag_active, 1);
    EXPECT_EQ(store->drag_id, 5);
    // The press alone moves nothing.
    EXPECT_EQ(store->control_points[5].x, 175);
}

TEST_F(EditorMouse, PressingOnTheBackgroundPicksNothingAndMovesMoveNothing) {
    pick_panel_point(*store, client_x(390), client_y(10));
    EXPECT_EQ(store->drag_active, 0);
    drag_panel_point(*store, client_x(200), client_y(100));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(store->control_points[i].y, 300) << "point " << i;
}

// Line pixels have a top byte of 0, which is also control point 0's pick id.
TEST_F(EditorMouse, PressingOnALinePicksControlPointZero) {
    // The handle from point 0 (50, 300) to point 1 (75, 300), past point 0's own pixel.
    pick_panel_point(*store, client_x(60), client_y(300));
    EXPECT_EQ(store->drag_active, 1);
    EXPECT_EQ(store->drag_id, 0);
}

TEST_F(EditorMouse, APickIdThatNoPointHasPicksNothing) {
    // Id 100, neither a control point (0 to 11) nor an axis point (253 and 254).
    store->panel_buffer[100 * panel_size + 100] = 0x64000000;
    pick_panel_point(*store, client_x(100), client_y(100));
    EXPECT_EQ(store->drag_active, 0);
}

TEST_F(EditorMouse, OutsideTheEditorLayoutNothingIsPicked) {
    for (ObjectSource source : {ObjectSource::model_file, ObjectSource::logo, ObjectSource::tetrahedron}) {
        store->object_source = source;
        // The fixture's markers are still in the panel buffer, so only the source can stop the
        // pick.
        press_on_control_point(5);
        EXPECT_EQ(store->drag_active, 0) << static_cast<int>(source);
    }
}

TEST_F(EditorMouse, ADraggedPointTakesThePointerPositionAndRebuildsPanelAndSolid) {
    press_on_control_point(5);
    // Cleared so that the count checked below can come only from a rebuild.
    store->vertex_count = 0;
    // The point goes to the pointer itself, not by the distance moved: pressed at (172, 301), it
    // would otherwise land at (225, 110).
    drag_panel_point(*store, client_x(222), client_y(111));
    EXPECT_EQ(store->control_points[5].x, 222);
    EXPECT_EQ(store->control_points[5].y, 111);
    EXPECT_EQ(pick_id_of(store->panel_buffer[111 * panel_size + 218]), 5);
    EXPECT_EQ(store->vertex_count, lathe_vertex_count);
}

TEST_F(EditorMouse, InTheTubeSourceADragRebuildsTheTube) {
    store->object_source = ObjectSource::tube;
    press_on_control_point(2);
    drag_panel_point(*store, client_x(10), client_y(10));
    EXPECT_EQ(store->vertex_count, tube_vertex_count);
    EXPECT_EQ(store->face_count, tube_face_count);
}

TEST_F(EditorMouse, TheAxisMarkersDragTheAxisPoints) {
    pick_panel_point(*store, client_x(12), client_y(15));  // first axis marker: columns 10 to 14
    EXPECT_EQ(store->drag_id, first_axis_pick_id);
    drag_panel_point(*store, client_x(40), client_y(60));
    EXPECT_EQ(store->axis_points[0].x, 40);
    EXPECT_EQ(store->axis_points[0].y, 60);
    EXPECT_EQ(store->axis_start.y, 60.0f);

    release_panel_point(*store);
    pick_panel_point(*store, client_x(27), client_y(31));  // second axis marker
    EXPECT_EQ(store->drag_id, second_axis_pick_id);
    // The stored point keeps 399, though its marker is drawn as if at 395.
    drag_panel_point(*store, client_x(399), client_y(399));
    EXPECT_EQ(store->axis_points[1].x, 399);
    EXPECT_EQ(store->axis_points[1].y, 399);
}

struct OutsideMove {
    const char* what;
    // Raw client coordinates, not passed through client_x and client_y.
    int x;
    int y;
};

class MoveOutsideThePanel : public EditorMouse, public testing::WithParamInterface<OutsideMove> {};

// A move outside is ignored but leaves the drag active, so the next move inside still takes point
// 5 along.
TEST_P(MoveOutsideThePanel, LeavesThePointWhereItIsUntilThePointerComesBack) {
    press_on_control_point(5);
    drag_panel_point(*store, static_cast<std::int16_t>(GetParam().x), static_cast<std::int16_t>(GetParam().y));
    EXPECT_EQ(store->control_points[5].x, 175);
    EXPECT_EQ(store->control_points[5].y, 300);
    drag_panel_point(*store, client_x(0), client_y(399));
    EXPECT_EQ(store->control_points[5].x, 0);
    EXPECT_EQ(store->control_points[5].y, 399);
}

// The panel covers client columns 500 to 899 and rows 230 to 629, so 499, 229, 900 and 630 lie one
// pixel beyond its edges.
INSTANTIATE_TEST_SUITE_P(EditorMouse, MoveOutsideThePanel,
                         testing::Values(OutsideMove{"left of column 500", 499, 400},
                                         OutsideMove{"above row 230", 700, 229},
                                         OutsideMove{"negative", -20, -5},
                                         OutsideMove{"right of the client area", 900, 400},
                                         OutsideMove{"below the client area", 700, 630}),
                         CaseNameFromWhat());

TEST_F(EditorMouse, ReleaseEndsTheDragWhereverThePointerIs) {
    press_on_control_point(5);
    release_panel_point(*store);
    EXPECT_EQ(store->drag_active, 0);
    drag_panel_point(*store, client_x(20), client_y(20));
    EXPECT_EQ(store->control_points[5].x, 175);
}
