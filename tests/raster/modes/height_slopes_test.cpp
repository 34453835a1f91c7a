// The slope words of a height map against the four bytes around each cell, and the bump
// rasterizers that read them against the same triangles drawn from the height bytes, one pixel
// at a time: every colour and depth cell the same.
#include "raster/modes/height_slopes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "height_maps.h"
#include "map_triangle_modes.h"

namespace {

using View = GuardedView<std::int32_t>;

TEST(HeightSlopes, EachWordHoldsTheDifferencesOfItsFourWrappedNeighbours) {
    // Random bytes, then cells of 0 beside cells of 255, so both differences reach -255 and 255.
    const auto expect_every_cell = [](const std::vector<std::uint8_t>& heights) {
        const std::vector<std::uint32_t> slopes = height_slopes_of(heights);
        const auto height = [&](std::uint32_t cell, std::int32_t offset) {
            return std::int32_t{heights[wrapped_neighbour(cell, offset)]};
        };
        for (std::uint32_t cell = 0; cell < map_pixels; ++cell) {
            ASSERT_EQ(slope_across(slopes[cell]), height(cell, -1) - height(cell, 1)) << cell;
            ASSERT_EQ(slope_down(slopes[cell]), height(cell, -512) - height(cell, 512)) << cell;
        }
    };
    std::mt19937 rng(1);
    std::vector<std::uint8_t> heights(map_pixels);
    for (std::uint8_t& h : heights) h = static_cast<std::uint8_t>(rng());
    expect_every_cell(heights);
    for (std::uint32_t cell = 0; cell < map_pixels; ++cell) {
        heights[cell] = ((cell ^ cell >> 9) & 1) != 0 ? 255 : 0;
    }
    expect_every_cell(heights);
}

// The bump lookup from the height bytes themselves: the four neighbours of the cell, each
// wrapped into the map, their differences moving the transposed light-map position.
std::optional<std::uint32_t> light_from_height_bytes(const std::uint8_t* heights,
                                                     const std::uint32_t* light, std::int32_t tu,
                                                     std::int32_t tv, std::int32_t nu,
                                                     std::int32_t nv) {
    const auto cell =
        static_cast<std::uint32_t>(wrap_add(wrap_mul(fixed_floor(tv), map_size), fixed_floor(tu)));
    const auto height = [&](std::int32_t offset) {
        return std::int32_t{heights[wrapped_neighbour(cell, offset)]};
    };
    const std::int32_t column = unsigned_integer_part(nv) + height(-1) - height(1);
    const std::int32_t row = unsigned_integer_part(nu) + height(-map_size) - height(map_size);
    if (column < 0 || column >= map_size || row < 0 || row >= map_size) return std::nullopt;
    return light[row * map_size + column];
}

struct BumpFromHeightBytes {
    using X = Fixed;
    using Attributes = TwoMapAttributes;
    using SpanLoop = OnePixelAtATime;

    const TriangleMaps* maps;

    std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, tu, tv, nu, nv] = v;
        return light_from_height_bytes(maps->height.data(), maps->light.data(), tu, tv, nu, nv)
            .value_or(0);
    }
};

struct BumpTextureFromHeightBytes {
    using X = RoundedScreenValue;
    using Attributes = BumpTextureMapping::Attributes;
    using SpanLoop = OnePixelAtATime;

    const TriangleMaps* maps;

    std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, hu, hv, nu, nv, tu, tv] = v;
        const std::optional<std::uint32_t> light =
            light_from_height_bytes(maps->height.data(), maps->light.data(), hu, hv, nu, nv);
        return light ? multiply_pixel_bytes(*light, maps->texture[texel_index(tu, tv)]) : 0;
    }
};

void draw_bump_from_bytes(const MapCorners& c, const TriangleMaps& maps, View& view) {
    const auto corner = [](const BumpTextureCorner& k) {
        return TriangleCorner<BumpFromHeightBytes>{k.p, two_map_values(two_map_corner(k))};
    };
    draw_triangle(BumpFromHeightBytes{&maps}, corner(c[0]), corner(c[1]), corner(c[2]),
                  view.colors(), view.depths());
}

void draw_bump_texture_from_bytes(const MapCorners& c, const TriangleMaps& maps, View& view) {
    const auto corner = seven_value_corner<BumpTextureFromHeightBytes>;
    draw_triangle(BumpTextureFromHeightBytes{&maps}, corner(c[0]), corner(c[1]), corner(c[2]),
                  view.colors(), view.depths());
}

struct BytesCase {
    const char* what;
    MapTriangleMode slopes;
    void (*from_bytes)(const MapCorners&, const TriangleMaps&, View&);
    bool shared_coordinates;  // the height-map coordinate set to the texture coordinate
};

void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.what; }

const BytesCase bytes_cases[] = {
    {"BumpMapping", bump_mode, &draw_bump_from_bytes, false},
    {"BumpTextureMappingApart", bump_texture_mode, &draw_bump_texture_from_bytes, false},
    {"BumpTextureMappingShared", bump_texture_mode, &draw_bump_texture_from_bytes, true},
};

class SlopesAgainstHeightBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(SlopesAgainstHeightBytes, RandomTrianglesLeaveEveryCellTheSame) {
    // Drawn over each other, so later triangles meet every depth relation; random heights
    // move the light position on and off the light map.
    const TriangleMaps& maps = random_triangle_maps();
    std::mt19937 rng(2718);
    View with_slopes{depth_clear_fixed};
    View from_bytes{depth_clear_fixed};
    for (int run = 0; run < 400; ++run) {
        MapCorners c = random_map_corners(rng);
        if (GetParam().shared_coordinates) {
            for (BumpTextureCorner& corner : c) corner.height = corner.texture;
        }
        GetParam().slopes.draw(c, maps, with_slopes);
        GetParam().from_bytes(c, maps, from_bytes);
    }
    EXPECT_TRUE(with_slopes == from_bytes);
    EXPECT_TRUE(with_slopes.guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Modes, SlopesAgainstHeightBytes, testing::ValuesIn(bytes_cases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
