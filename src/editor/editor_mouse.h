// Picking and dragging the editor's points with the left mouse button. The handlers act only
// while the editor layout is shown; x and y are client coordinates.
#pragma once

#include <cstdint>

struct SceneStore;

// True while object_source shows the editor panel (the lathe or the tube).
bool editor_shown(const SceneStore& store);

// Button down: starts a drag when the pixel under the pointer carries a point's pick id.
void pick_panel_point(SceneStore& store, std::int16_t x, std::int16_t y);

// Mouse move: the dragged point takes the pointer's panel position; the panel and the solid
// are rebuilt from it.
void drag_panel_point(SceneStore& store, std::int16_t x, std::int16_t y);

// Button up, wherever the pointer is.
void release_panel_point(SceneStore& store);
