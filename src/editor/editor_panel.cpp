/*
 * Turns the control points and axis points into float geometry and into the picture the mouse
 * picks from. refresh_panel_geometry has to run before draw_editor_panel, which paints the samples
 * it left in curve_points. Both start afresh, one by zeroing the sample count, the other by
 * filling the whole panel with background.
 */
#include "editor/editor_panel.h"

#include <algorithm>

#include "editor/curve.h"
#include "editor/panel_pixels.h"
#include "raster/modes/draw_line.h"
#include "scene/random.h"
#include "scene/scene_store.h"

namespace {

Vector3 panel_vector(PanelPoint p) { return {static_cast<float>(p.x), static_cast<float>(p.y), 0.0f}; }

void panel_line(SceneStore& store, PanelPoint from, PanelPoint to) {
    draw_line({store.panel_buffer, panel_size}, from.x, from.y, to.x, to.y);
}

void draw_lines(SceneStore& store) {
    const PanelPoint* c = store.control_points;
    panel_line(store, store.axis_points[0], store.axis_points[1]);
    // Each curve's two ends joined to their neighbouring shaping points.
    for (int first = 0; first < control_point_count; first += 2) {
        panel_line(store, c[first], c[first + 1]);
    }
}

}  // namespace

void init_control_points(SceneStore& store) {
    seed_random(store);
    for (PanelPoint& point : store.control_points) {
        point.x = random_range(store, 0, panel_size - 1);
        point.y = random_range(store, 0, panel_size - 1);
    }
}

void draw_marker(SceneStore& store, PanelPoint point, std::uint8_t pick_id) {
    // The clamp keeps the block inside the panel; the point itself stays where it is.
    const int x = std::clamp<int>(point.x, 5, panel_size - 5);
    const int y = std::clamp<int>(point.y, 5, panel_size - 5);
    const std::uint32_t pixel = marker_pixel(pick_id);
    for (int row = y - 2; row <= y + 2; ++row) {
        // Fills columns x - 5 to x - 1, so a point at x = 2 is clamped to 5 and covers columns 0
        // to 4.
        std::fill_n(store.panel_buffer + row * panel_size + (x - 5), 5, pixel);
    }
}

void refresh_panel_geometry(SceneStore& store) {
    store.axis_start = panel_vector(store.axis_points[0]);
    store.axis_end = panel_vector(store.axis_points[1]);
    // evaluate_curve appends at this count; without the reset each refresh would put 48 more
    // samples behind the old ones.
    store.curve_point_count = 0;
    for (int first = 0; first < control_point_count; first += 4) {
        const PanelPoint* c = store.control_points + first;
        evaluate_curve(store, {panel_vector(c[0]), panel_vector(c[1]), panel_vector(c[2]),
                               panel_vector(c[3])});
    }
}

void draw_editor_panel(SceneStore& store) {
    std::fill_n(store.panel_buffer, panel_pixels, background_pixel);
    draw_marker(store, store.axis_points[0], first_axis_pick_id);
    draw_marker(store, store.axis_points[1], second_axis_pick_id);
    draw_lines(store);
    // Painted after the lines, whose pixels carry pick id 0: a line crossing a marker would
    // otherwise cut point 0's id into it.
    for (int i = 0; i < control_point_count; ++i) {
        draw_marker(store, store.control_points[i], static_cast<std::uint8_t>(i));
    }
    draw_curve_samples(store);
}
