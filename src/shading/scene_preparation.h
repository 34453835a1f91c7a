// What the derived data of a new mesh goes through.
#pragma once

struct SceneStore;

// After every new mesh: centre and scale it to the unit cube, then rebuild the face and
// vertex normals and the texture coordinates from it.
void prepare_new_mesh(SceneStore& store);
