// The 16-bit random generator.
#pragma once

#include <cstdint>

struct SceneStore;

// random_seed = the low 16 bits of the time-stamp counter, or fixed_random_seed when set.
void seed_random(SceneStore& store);
// A value in min to max - 1 (min < max); advances random_seed.
std::int16_t random_range(SceneStore& store, std::int16_t min, std::int16_t max);
