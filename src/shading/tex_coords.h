// Texture coordinates of the mesh.
#pragma once

struct SceneStore;

// One (u, v) in texels per vertex of the normalised mesh, by the store's texture_projection:
// x and y, y and z, or z and y across the whole texture, or the angles around and above the
// y axis. Formed in double from the single-precision coordinates, rounded to nearest with
// halves to even; a value beyond 16 bits becomes -32,768.
void compute_tex_coords(SceneStore& store);
