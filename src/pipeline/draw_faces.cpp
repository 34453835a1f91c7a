// The face loop. No culling, sorting or clipping here: the rasterizers clip and the depth
// buffer decides visibility.
#include "pipeline/draw_faces.h"

#include "scene/scene_store.h"
#include "pipeline/render_modes.h"

void draw_faces(SceneStore& store) {
    const FaceRoutine draw_face = render_mode_entry(store.render_mode).draw_face;
    for (std::uint32_t f = 0; f < store.face_count; ++f) {
        draw_face(store, store.faces[f]);
    }
}
