// What the derived data goes through when its inputs change: a new mesh, or new lights.
#pragma once

struct SceneStore;

// After every new mesh: centre and scale it to the unit cube, then rebuild the face and
// vertex normals and the texture coordinates from it.
void prepare_new_mesh(SceneStore& store);

// After the lights are set: normalise their directions, then bake both light maps.
void relight(SceneStore& store);
