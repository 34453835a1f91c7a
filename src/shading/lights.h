// The three directional lights.
#pragma once

struct SceneStore;

void new_random_lights(SceneStore& store);
void normalise_light_directions(SceneStore& store);
