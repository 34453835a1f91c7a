// The bump heights of the bump-mapping modes.
#pragma once

struct SceneStore;

// The source that height_source names, smoothed four times in place, and its slopes.
void build_height_map(SceneStore& store);

// The two steps of build_height_map. The source: one random value of 0 to 254 per cell, drawn
// in element order, or the grey of the texel at the same index.
void fill_height_source(SceneStore& store);
// One smoothing pass: every cell becomes the mean, rounded down, of its four neighbours, with
// every index wrapped on the flat index over the whole map.
void smooth_height_map_once(SceneStore& store);
