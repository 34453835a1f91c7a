/*
 * Copies the solid's faces, counts and vertices over the model before prepare_new_mesh, which
 * rebuilds the normalisation, normals and texture coordinates from the new mesh.
 */
#include "editor/solid_output.h"

#include <algorithm>

#include "scene/scene_store.h"
#include "shading/scene_preparation.h"

void replace_model_with_solid(SceneStore& store, int vertex_count, int face_count) {
    std::copy_n(store.solid_faces, face_count, store.faces);
    store.face_count = static_cast<std::uint16_t>(face_count);
    store.vertex_count = static_cast<std::uint16_t>(vertex_count);
    std::copy_n(store.solid_vertices, vertex_count, store.model_vertices);
    prepare_new_mesh(store);
}
