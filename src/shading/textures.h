// The two textures that F7 chooses between; each rewrites the whole of the store's texture.
#pragma once

struct SceneStore;

// Vertical stripes 16 texels wide, white (0xFFFFFFFF) then red (0x00FF0000), alike on every row.
void make_stripe_texture(SceneStore& store);

// The built-in logo seen from the front, its edges in the line drawer's green on white
// (0x00FFFFFF), centred and about 200 texels wide.
void make_logo_texture(SceneStore& store);
