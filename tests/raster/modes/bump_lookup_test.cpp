// The bump lookup of one pixel: the four height-map neighbours on the wrapped flat index, their
// slope moving the normal map position, the transposed light-map cell, and black outside it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "height_maps.h"
#include "raster/modes/double_texture_triangle.h"
#include "support/case_names.h"
#include "test_maps.h"

namespace {

// Left, right, above and below, each wrapped into the map on the flat index.
TEST(WrappedNeighbour, WrapsOnTheFlatIndex) {
    const std::int32_t offsets[] = {-1, 1, -512, 512};
    const struct {
        std::uint32_t cell;
        std::array<std::uint32_t, 4> neighbours;
    } cases[] = {
        // At (0, 0): the last byte of the map, byte 1, row 511 column 0 and row 1 column 0.
        {0, {262143, 1, 261632, 512}},
        // Column 511 of row 0: its right neighbour is the first byte of row 1.
        {511, {510, 512, 262143, 1023}},
        // The last cell: right is byte 0, below is row 0 column 511.
        {262143, {262142, 0, 261631, 511}},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(wrapped_neighbour(c.cell, offsets[k]), c.neighbours[k])
                << "cell " << c.cell << ", offset " << offsets[k];
        }
    }
}

// A lookup at whole coordinates, the height map level but for the given bytes; the light map
// tells each cell's position, so the cell read shows in the result.
struct Coordinates {
    std::int32_t tu, tv, nu, nv;
};

struct LookupCase {
    const char* what;
    Coordinates at;
    std::optional<std::uint32_t> light;
    std::vector<HeightByte> heights;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.what; }

constexpr Coordinates at_100_40{40, 100, 200, 300};  // height cell row 100, column 40
constexpr std::int32_t cell = 100 * 512 + 40;

const LookupCase lookup_cases[] = {
    // nu is the row and nv the column.
    {"level map reads row nu and column nv", at_100_40, position_texel(300, 200), {}},
    // gx = 40 - 10 = 30, gy = 5 - 25 = -20: 30 columns right of and 20 rows above.
    {"slope moves the position",
     at_100_40,
     position_texel(330, 180),
     {{cell - 1, 40}, {cell + 1, 10}, {cell - 512, 5}, {cell + 512, 25}}},
    // At (0, 0) the neighbours are bytes 262,143, 1, 261,632 and 512.
    {"neighbours of cell 0 0 wrap",
     {0, 0, 200, 300},
     position_texel(330, 180),
     {{262143, 40}, {1, 10}, {261632, 5}, {512, 25}}},
    // tu = 512 is not folded: it addresses column 0 of the next row.
    {"tu 512 is column 0 of the next row",
     {512, 100, 200, 300},
     position_texel(309, 200),
     {{101 * 512 - 1, 86}}},
    {"column 500 plus 12 is black", {40, 100, 200, 500}, std::nullopt, {{cell - 1, 89}}},
    {"column 511 is read", {40, 100, 200, 500}, position_texel(511, 200), {{cell - 1, 88}}},
    {"column 0 is read", {40, 100, 200, 10}, position_texel(0, 200), {{cell + 1, 87}}},
    {"column minus 1 is black", {40, 100, 200, 10}, std::nullopt, {{cell + 1, 88}}},
    {"row 511 is read", {40, 100, 510, 300}, position_texel(300, 511), {{cell + 512, 76}}},
    {"row 512 is black", {40, 100, 510, 300}, std::nullopt, {{cell + 512, 75}}},
    {"row minus 1 is black", {40, 100, 3, 300}, std::nullopt, {{cell - 512, 73}}},
    // A negative nu or nv, shifted as unsigned, lies far beyond the map whatever the slope.
    {"negative nu is black", {40, 100, -1, 300}, std::nullopt, {{cell - 512, 255}}},
    {"negative nv is black", {40, 100, 200, -1}, std::nullopt, {{cell - 1, 255}}},
};

class BumpLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(BumpLookup, ReadsTheMovedTransposedCellOrNothing) {
    const LookupCase& c = GetParam();
    const auto heights = height_map_with(c.heights);
    static const std::vector<std::uint32_t> light_map = position_map();
    const std::vector<std::uint32_t> slopes = height_slopes_of(heights);
    const std::int32_t tu = coordinate(c.at.tu);
    const std::int32_t tv = coordinate(c.at.tv);
    const std::int32_t nu = coordinate(c.at.nu);
    const std::int32_t nv = coordinate(c.at.nv);
    EXPECT_EQ(bumped_light(slopes.data(), light_map.data(), tu, tv, nu, nv), c.light);
    // The branch-free form of the spans: black where there is nothing.
    EXPECT_EQ(bumped_light_or_black(slopes.data(), light_map.data(), tu, tv, nu, nv),
              c.light.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(Pixels, BumpLookup, testing::ValuesIn(lookup_cases), CaseNameFromWhat{});

TEST(BumpLookupOfLanes, AgreesWithThePixelLookupAtTheEdgesOfTheMapAndOfSixteenBits) {
    // Integer parts of nu and nv at the light map's edges, where 16 bits saturate and beyond,
    // each moved by slopes of -255 to 255; every lane as the one-pixel lookup has it, and so
    // the branch-free one-pixel form.
    const std::int32_t parts[] = {0,     1,     255,   256,   510,   511,   512,
                                  766,   767,   768,   32511, 32512, 32767, 32768,
                                  33022, 33023, 65535, 65536, 16777215};
    const std::int32_t slopes[] = {-255, -1, 0, 1, 255};
    static const std::vector<std::uint32_t> light_map = position_map();
    std::vector<std::uint32_t> words;  // one cell per pixel: pixel k reads cell k
    std::vector<Coordinates> at;
    for (std::int32_t column_part : parts) {
        for (std::int32_t row_part : parts) {
            for (std::int32_t across : slopes) {
                for (std::int32_t down : slopes) {
                    words.push_back((static_cast<std::uint32_t>(across) & 0xFFFFu) |
                                    static_cast<std::uint32_t>(down) << 16);
                    const auto k = static_cast<std::int32_t>(at.size());
                    // The fraction is dropped by both lookups; nu, nv up to 2^32 - 1.
                    at.push_back({k * 256, 0, static_cast<std::int32_t>(
                                                  static_cast<std::uint32_t>(row_part) << 8 | 0x80u),
                                  static_cast<std::int32_t>(
                                      static_cast<std::uint32_t>(column_part) << 8 | 0x7Fu)});
                }
            }
        }
    }
    for (std::size_t first = 0; first + 4 <= at.size(); first += 4) {
        const auto lanes_of = [&](std::int32_t Coordinates::*value) {
            return four_lanes(at[first].*value, at[first + 1].*value, at[first + 2].*value,
                              at[first + 3].*value);
        };
        const LaneCells cells = lane_cells(lanes_of(&Coordinates::tu), lanes_of(&Coordinates::tv));
        const __m128i lights = bumped_lights_of_lanes(words.data(), light_map.data(), cells,
                                                      lanes_of(&Coordinates::nu),
                                                      lanes_of(&Coordinates::nv));
        for (int k = 0; k < 4; ++k) {
            const Coordinates& c = at[first + static_cast<std::size_t>(k)];
            const std::uint32_t light =
                bumped_light(words.data(), light_map.data(), c.tu, c.tv, c.nu, c.nv).value_or(0);
            ASSERT_EQ(static_cast<std::uint32_t>(lane(lights, k)), light)
                << "pixel " << first + static_cast<std::size_t>(k);
            ASSERT_EQ(bumped_light_or_black(words.data(), light_map.data(), c.tu, c.tv, c.nu, c.nv),
                      light)
                << "pixel " << first + static_cast<std::size_t>(k) << ", one-pixel form";
        }
    }
}

TEST(MultiplyPixelBytes, EachByteIsTheTruncatedProductOver256) {
    // Full light: red 200, green 100, blue 50 give 199, 99, 49, and 255 gives 254.
    EXPECT_EQ(multiply_pixel_bytes(0xFFFFFFFFu, 0xFFC86432u), 0xFEC76331u);
    EXPECT_EQ(multiply_pixel_bytes(0x00000000u, 0xFFC86432u), 0u);
}

}  // namespace
