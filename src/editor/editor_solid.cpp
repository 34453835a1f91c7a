#include "editor/editor_panel.h"
#include "editor/solids.h"
#include "scene/scene_store.h"

void make_editor_solid(SceneStore& store) {
    refresh_panel_geometry(store);
    // Painted here as well as at every presentation: the next frame's panel dump, taken before
    // that frame is presented, shows the points where they are now.
    draw_editor_panel(store);
    if (store.object_source == ObjectSource::tube) {
        make_tube_solid(store);
    } else {
        make_lathe_solid(store);
    }
}
