// The lights baked into the two 512 x 512 lookup maps.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

struct SceneStore;

// The colour of one light at intensity s (0 to 1): blue + green x 256 + red x 65536.
std::uint32_t evaluate_light(double s, const LightRecord& light);
// Each whole map in one pass; start-up and new lights build the same in blocks of rows.
void build_light_map(SceneStore& store);
void build_spot_map(SceneStore& store);
// Rows first_row to end_row - 1 of either map. A cell depends on the lights alone, so the rows
// of a map can be built in any order, also at the same time.
void build_light_map_rows(SceneStore& store, int first_row, int end_row);
void build_spot_map_rows(SceneStore& store, int first_row, int end_row);
