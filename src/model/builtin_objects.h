// The two meshes stored with the program: the logo and the tetrahedron.
#pragma once

struct SceneStore;

void load_logo_object(SceneStore& store);
void load_tetrahedron_object(SceneStore& store);
