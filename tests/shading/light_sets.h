// Map properties that hold for any lights are checked on the stored lights and on several
// random sets.
#pragma once

#include <cstdint>
#include <string>

#include "scene/scene_store.h"
#include "shading/lights.h"

// Calls check(label) once per light set, with the directions already normalised.
template <typename Check>
void for_stored_and_random_lights(SceneStore& store, Check check) {
    normalise_light_directions(store);
    check(std::string("stored lights"));
    for (std::uint16_t seed : {std::uint16_t{0}, std::uint16_t{0x5E0A}, std::uint16_t{0xBEEF}}) {
        store.fixed_random_seed = seed;
        new_random_lights(store);
        normalise_light_directions(store);
        check("random lights of seed " + std::to_string(seed));
    }
}
