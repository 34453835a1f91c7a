/*
 * Derives a mesh's shading data in dependency order: rescaled vertices, face normals, their vertex
 * averages, then texture coordinates.
 */
#include "shading/scene_preparation.h"

#include "scene/scene_store.h"
#include "shading/normals.h"
#include "shading/tex_coords.h"

void prepare_new_mesh(SceneStore& store) {
    normalise_mesh(store.model_vertices, store.vertex_count);
    compute_face_normals(store);
    compute_vertex_normals(store);
    compute_tex_coords(store);
}
