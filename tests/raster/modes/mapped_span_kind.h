// Random instances of the mapped span kind for the typed span suite: every instance reads one
// map of random texels, none of them 0, so that a drawn pixel never looks like the background.
#pragma once

#include <random>
#include <vector>

#include "raster/modes/mapped_triangle.h"
#include "scene/view_constants.h"
#include "span_kind.h"

inline const std::vector<std::uint32_t>& random_texels() {
    static const std::vector<std::uint32_t> map = [] {
        std::mt19937 rng(262143);
        std::vector<std::uint32_t> texels(map_pixels);
        for (std::uint32_t& t : texels) t = static_cast<std::uint32_t>(rng()) | 1u;
        return texels;
    }();
    return map;
}

template <>
inline MappedTexturing random_mode<MappedTexturing>(std::mt19937&) {
    return MappedTexturing{random_texels().data()};
}
