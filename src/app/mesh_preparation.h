// What every new mesh goes through before it is drawn.
#pragma once

struct SceneStore;

// Centres and scales the mesh to the unit cube, then rebuilds face and vertex normals.
void prepare_new_mesh(SceneStore& store);
