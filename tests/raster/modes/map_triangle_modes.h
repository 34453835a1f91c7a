// The three rasterizers of map coordinates with single-precision slopes (bump mapping, double
// texture mapping, bump and texture mapping) behind one corner type and one set of maps, for
// the tests that hold for all of them.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "height_maps.h"
#include "raster/modes/bump_texture_triangle.h"
#include "raster/modes/bump_triangle.h"
#include "raster/modes/double_texture_triangle.h"
#include "raster/scan/triangle_test_view.h"

using MapCorners = std::array<BumpTextureCorner, 3>;

struct TriangleMaps {
    std::vector<std::uint8_t> height;
    std::vector<std::uint32_t> slopes;  // of height
    std::vector<std::uint32_t> light;
    std::vector<std::uint32_t> texture;
};

// Random bytes everywhere, so that every lookup shows where it went.
inline const TriangleMaps& random_triangle_maps() {
    static const TriangleMaps maps = [] {
        std::mt19937 rng(512);
        TriangleMaps m{std::vector<std::uint8_t>(map_pixels), {},
                       std::vector<std::uint32_t>(map_pixels),
                       std::vector<std::uint32_t>(map_pixels)};
        for (std::uint8_t& h : m.height) h = static_cast<std::uint8_t>(rng());
        m.slopes = height_slopes_of(m.height);
        for (std::uint32_t& l : m.light) l = static_cast<std::uint32_t>(rng());
        for (std::uint32_t& t : m.texture) t = static_cast<std::uint32_t>(rng());
        return m;
    }();
    return maps;
}

// The corner of bump or double texture mapping: the texture coordinate and the normal map
// coordinate (the height-map coordinate is bump and texture mapping's own).
inline TwoMapCorner two_map_corner(const BumpTextureCorner& c) {
    return {c.p, c.z, c.texture, c.normal};
}

inline void draw_bump(const MapCorners& c, const TriangleMaps& maps,
                      GuardedView<std::int32_t>& view) {
    draw_bump_triangle(two_map_corner(c[0]), two_map_corner(c[1]), two_map_corner(c[2]),
                       maps.slopes.data(), maps.light.data(), view.colors(), view.depths());
}

inline void draw_double_texture(const MapCorners& c, const TriangleMaps& maps,
                                GuardedView<std::int32_t>& view) {
    draw_double_texture_triangle(two_map_corner(c[0]), two_map_corner(c[1]), two_map_corner(c[2]),
                                 maps.texture.data(), maps.light.data(), view.colors(),
                                 view.depths());
}

inline void draw_bump_texture(const MapCorners& c, const TriangleMaps& maps,
                              GuardedView<std::int32_t>& view) {
    draw_bump_texture_triangle(c[0], c[1], c[2], maps.slopes.data(), maps.light.data(),
                               maps.texture.data(), view.colors(), view.depths());
}

struct MapTriangleMode {
    const char* name;
    void (*draw)(const MapCorners&, const TriangleMaps&, GuardedView<std::int32_t>&);
};

inline void PrintTo(const MapTriangleMode& mode, std::ostream* out) { *out << mode.name; }

struct MapTriangleModeName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

inline const MapTriangleMode bump_mode{"BumpMapping", &draw_bump};
inline const MapTriangleMode double_texture_mode{"DoubleTextureMapping", &draw_double_texture};
inline const MapTriangleMode bump_texture_mode{"BumpTextureMapping", &draw_bump_texture};

// Corners inside, across and beyond every edge of the view, with depths and map coordinates
// over their ranges (0 to 512 for height and texture, 0 to 510 for the normal map).
inline MapCorners random_map_corners(std::mt19937& rng) {
    std::uniform_int_distribution<int> x(-200, 1100);
    std::uniform_int_distribution<int> y(-200, 800);
    std::uniform_int_distribution<int> z(-300, 900);
    std::uniform_int_distribution<int> texel(0, 512);
    std::uniform_int_distribution<int> normal(0, 510);
    const auto pick = [&](auto& range) { return static_cast<std::int16_t>(range(rng)); };
    MapCorners corners;
    for (BumpTextureCorner& c : corners) {
        c = {{pick(x), pick(y)},
             pick(z),
             {pick(texel), pick(texel)},
             {pick(normal), pick(normal)},
             {pick(texel), pick(texel)}};
    }
    return corners;
}
