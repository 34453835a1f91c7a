#include "app/present_view.h"

#include "editor/editor_mouse.h"
#include "editor/editor_panel.h"
#include "platform/platform.h"
#include "scene/scene_store.h"

namespace {

// The 900 x 600 view is stretched into 900 x 630 rows from row 30: the lowest 30 rows of the
// destination fall below the client area and are clipped, so about 571 rows stay visible.
inline constexpr Rect view_source = {0, 0, view_width, view_height};
inline constexpr Rect view_destination = {0, 30, client_width, client_height};
// The editor layout squeezes the view into the left 500 columns and copies the panel unscaled
// into the lower right corner. Columns 500 to 899 of rows 30 to 229 are left as they were.
inline constexpr Rect editor_view_destination = {0, 30, 500, client_height};
inline constexpr Rect panel_rect = {0, 0, panel_size, panel_size};
inline constexpr Rect panel_destination = {500, 230, panel_size, panel_size};

}  // namespace

void present_view(SceneStore& store, Platform& platform) {
    if (!editor_shown(store)) {
        platform.stretch_image(store.color_buffer, view_width, view_height, view_source, view_destination);
        return;
    }
    platform.stretch_image(store.color_buffer, view_width, view_height, view_source,
                           editor_view_destination);
    // Every frame, whether or not a point moved; the geometry it paints was refreshed where
    // the points moved.
    draw_editor_panel(store);
    platform.stretch_image(store.panel_buffer, panel_size, panel_size, panel_rect, panel_destination);
}
