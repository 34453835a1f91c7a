// The profile editor's points and the 400 x 400 panel they are drawn in.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct SceneStore;

// Seeds the random generator and places the 12 control points at 0 to 398 on both axes.
void init_control_points(SceneStore& store);

// Takes axis_start, axis_end, curve_points and curve_point_count afresh from axis_points and
// control_points: wherever a point may have moved (start-up, a drag, the editor opening),
// before the solid generators read them or the panel is painted.
void refresh_panel_geometry(SceneStore& store);

// Paints panel_buffer whole from control_points, axis_points and the curve samples as the
// last refresh left them; it writes nothing else.
void draw_editor_panel(SceneStore& store);

// The 5 x 5 block left of the point (clamped to 5 to 395), vertically centred on it.
void draw_marker(SceneStore& store, PanelPoint point, std::uint8_t pick_id);
