/*
 * Normalises the vertices before computing normals, so that these fit the final positions.
 */
#include "app/mesh_preparation.h"

#include "app/scene_store.h"
#include "shading/normals.h"

void prepare_new_mesh(SceneStore& store) {
    normalise_mesh(store.model_vertices, store.vertex_count);
    compute_face_normals(store);
    compute_vertex_normals(store);
}
