// The 16-bit random generator: add, rotate right by 3, scale into the range.
#include <x86intrin.h>

#include "scene/random.h"

#include "scene/scene_store.h"

void seed_random(SceneStore& store) {
    store.random_seed = store.fixed_random_seed ? *store.fixed_random_seed
                                                : static_cast<std::uint16_t>(__rdtsc());
}

std::int16_t random_range(SceneStore& store, std::int16_t min, std::int16_t max) {
    std::uint16_t s = static_cast<std::uint16_t>(store.random_seed + 0x9248);
    s = static_cast<std::uint16_t>((s >> 3) | (s << 13));
    store.random_seed = s;
    // The high half of a 16 x 16-bit product: s is at most 65,535, so max is never reached.
    const std::uint32_t span = static_cast<std::uint16_t>(max - min);
    const auto high = static_cast<std::uint16_t>((span * s) >> 16);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high + static_cast<std::uint16_t>(min)));
}
