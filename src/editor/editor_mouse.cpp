#include "editor/editor_mouse.h"

#include "editor/panel_pixels.h"
#include "editor/solids.h"
#include "scene/scene_store.h"

namespace {

constexpr int panel_left = 500;
constexpr int panel_top = 230;

struct PanelPosition {
    int x;
    int y;
    bool inside;
};

PanelPosition panel_position(std::int16_t x, std::int16_t y) {
    const int px = x - panel_left;
    const int py = y - panel_top;
    return {px, py, px >= 0 && px < panel_size && py >= 0 && py < panel_size};
}

// Ids 12 to 252 belong to no point; a drag with one would move a point that does not exist.
bool names_a_point(std::uint8_t id) {
    return id < control_point_count || id == first_axis_pick_id || id == second_axis_pick_id;
}

PanelPoint& dragged_point(SceneStore& store) {
    if (store.drag_id < control_point_count) return store.control_points[store.drag_id];
    return store.axis_points[store.drag_id == first_axis_pick_id ? 0 : 1];
}

}  // namespace

bool editor_shown(const SceneStore& store) {
    return store.object_source == ObjectSource::lathe || store.object_source == ObjectSource::tube;
}

void pick_panel_point(SceneStore& store, std::int16_t x, std::int16_t y) {
    const PanelPosition p = panel_position(x, y);
    if (!editor_shown(store) || !p.inside) return;
    const std::uint8_t id = pick_id_of(store.panel_buffer[p.y * panel_size + p.x]);
    if (!names_a_point(id)) return;  // the background's 255 among them
    store.drag_id = id;
    store.drag_active = 1;
}

void drag_panel_point(SceneStore& store, std::int16_t x, std::int16_t y) {
    const PanelPosition p = panel_position(x, y);
    // Right of and below the panel lies outside the client area, where the window system may
    // still report a held button's moves; a point stored there would lead the curve samples
    // off the panel, so those moves are ignored like the ones left of and above it.
    if (!editor_shown(store) || store.drag_active == 0 || !p.inside) return;
    PanelPoint& point = dragged_point(store);
    point = {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
    make_editor_solid(store);
}

void release_panel_point(SceneStore& store) { store.drag_active = 0; }
