// Render mode 4: triangles lit from the spot map at the normal map coordinate, moved by the
// slope of the height map at the texture coordinate. Its corner serves double texture mapping
// (mode 7) too, its bump lookup bump and texture mapping (mode 8).
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "raster/modes/height_slopes.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/simd_helpers.h"
#include "raster/scan/single_precision_rules.h"
#include "raster/scan/triangle_walk.h"
#include "scene/scene_types.h"
#include "scene/view_constants.h"

// A corner of the bump and double texture triangles (screen position, 16-bit depth, texture
// coordinate and normal map coordinate) and the values both modes interpolate from it.
struct TwoMapCorner {
    ScreenPoint p;
    std::int16_t z;
    TexCoord texture;  // 0 to 512: u the column, v the row of the texture or height map
    TexCoord normal;   // from the rotated normal's x (u) and y (v), 0 to 510 for a unit normal
};

// What both modes interpolate: depth with the shared rules, then tu, tv, nu and nv.
using TwoMapAttributes =
    AttributeSet<Fixed, MapCoordinate, MapCoordinate, MapCoordinate, MapCoordinate>;

constexpr TwoMapAttributes::Corner two_map_values(const TwoMapCorner& c) {
    return {c.z, unsigned_coordinate(c.texture.u), unsigned_coordinate(c.texture.v),
            unsigned_coordinate(c.normal.u), unsigned_coordinate(c.normal.v)};
}

// The integer part of a 24.8 value read as unsigned, so a negative value lies far past 511.
constexpr std::int32_t unsigned_integer_part(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) >> fixed_shift);
}

// The light a bumped pixel shows. The slope of the height map around cell (tu, tv), left minus
// right and upper minus lower, read from its slope words, moves the normal map position; nu
// selects the light map's row and nv its column, the transpose of environment mapping. Nothing
// where the moved position leaves the light map, which is then not read.
inline std::optional<std::uint32_t> bumped_light(const std::uint32_t* height_slopes,
                                                 const std::uint32_t* light_map, std::int32_t tu,
                                                 std::int32_t tv, std::int32_t nu,
                                                 std::int32_t nv) {
    // Not folded into the row: a tu of 512 is column 0 of the next row. The cell is wrapped
    // into the map, as each of its neighbours is.
    const std::uint32_t cell =
        static_cast<std::uint32_t>(wrap_add(wrap_mul(fixed_floor(tv), map_size), fixed_floor(tu))) &
        map_index_mask;
    const std::uint32_t slopes = height_slopes[cell];
    const std::int32_t column = unsigned_integer_part(nv) + slope_across(slopes);
    const std::int32_t row = unsigned_integer_part(nu) + slope_down(slopes);
    if (column < 0 || column >= map_size || row < 0 || row >= map_size) return std::nullopt;
    return light_map[row * map_size + column];
}

// bumped_light without a branch, for the spans' one-pixel rule: 0 where the moved position
// leaves the light map, which then reads light cell 0 in its place, as the lanes do. Near the
// rim of the spot's disc whether a pixel lies on the map changes from pixel to pixel, and a
// branch on it would be mispredicted there.
[[gnu::always_inline]] inline std::uint32_t bumped_light_or_black(
    const std::uint32_t* height_slopes, const std::uint32_t* light_map, std::int32_t tu,
    std::int32_t tv, std::int32_t nu, std::int32_t nv) {
    const std::uint32_t cell =
        static_cast<std::uint32_t>(wrap_add(wrap_mul(fixed_floor(tv), map_size), fixed_floor(tu))) &
        map_index_mask;
    const std::uint32_t slopes = height_slopes[cell];
    // Below 2^24 + 256 either way, so a negative sum has its top bits set as unsigned.
    const auto column =
        static_cast<std::uint32_t>(unsigned_integer_part(nv) + slope_across(slopes));
    const auto row = static_cast<std::uint32_t>(unsigned_integer_part(nu) + slope_down(slopes));
    const std::uint32_t inside =
        0u - static_cast<std::uint32_t>(((column | row) & ~std::uint32_t{map_size - 1}) == 0);
    return light_map[(row * map_size + column) & inside] & inside;
}

// The cells (floor(tv) x 512 + floor(tu)) AND 262,143 of four lanes, the 32-bit wrap-around sum
// wrapped into the map, formed in lanes and kept one by one for the reads at them.
struct LaneCells {
    alignas(16) std::uint32_t at[4];
};

[[gnu::always_inline]] inline LaneCells lane_cells(__m128i tu, __m128i tv) {
    LaneCells cells;
    _mm_store_si128(reinterpret_cast<__m128i*>(cells.at), texel_indices(tu, tv));
    return cells;
}

// The bump lookup of four pixels at once, lane by lane bumped_light at the cells of (tu, tv): a
// lane whose moved position leaves the light map is 0 and reads light cell 0 in its place,
// whose value it drops. A lane's slope word holds its two slopes as 16-bit lanes, so the
// position is moved in 16-bit lanes, column in the low half and row in the high half of each
// pixel's 32 bits; the light cell is then one multiply-add of the two halves.
[[gnu::always_inline]] inline __m128i bumped_lights_of_lanes(const std::uint32_t* height_slopes,
                                                            const std::uint32_t* light_map,
                                                            const LaneCells& cells, __m128i nu,
                                                            __m128i nv) {
    const auto slopes = [&](int k) __attribute__((always_inline)) {
        return static_cast<std::int32_t>(height_slopes[cells.at[k]]);
    };
    const __m128i words = four_lanes(slopes(0), slopes(1), slopes(2), slopes(3));
    // The integer parts of nv and nu read as unsigned (below 2^24) narrow to 16 bits with
    // saturation, then interleave as the slopes do. Below 32,768 a part is exact, and its 16-bit
    // sum with a slope (-255 to 255) lies in 0 to 511 exactly when the 32-bit sum does, a
    // negative one wrapping to 65,281 or more; a part saturated to 32,767 gives 32,512 or more
    // or wraps, outside as the true sum of 32,513 or more is.
    const __m128i parts =
        _mm_packs_epi32(_mm_srli_epi32(nv, fixed_shift), _mm_srli_epi32(nu, fixed_shift));
    const __m128i moved =
        _mm_add_epi16(_mm_unpacklo_epi16(parts, _mm_srli_si128(parts, 8)), words);
    // Inside where neither half has a bit above the lowest nine.
    const __m128i inside = _mm_cmpeq_epi32(
        _mm_and_si128(moved, same_lanes(0xFE00FE00u)), _mm_setzero_si128());
    // column x 1 + row x 512, exact for halves of 0 to 511.
    const __m128i light_cells =
        _mm_and_si128(_mm_madd_epi16(moved, same_lanes(std::uint32_t{map_size} << 16 | 1u)), inside);
    return _mm_and_si128(gather_texels(light_map, light_cells), inside);
}

// Depth and the coordinates tu, tv, nu, nv, four pixels at a time. A pixel is the light the
// bump lookup finds, copied as it is, or black (0) where the lookup leaves the light map; its
// depth is written either way.
struct BumpMapping {
    using X = Fixed;
    using Attributes = TwoMapAttributes;
    using SpanLoop = FourPixelGroups;
    static constexpr bool tail_in_lanes = true;

    const std::uint32_t* height_slopes;
    const std::uint32_t* light_map;

    [[gnu::always_inline]] std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, tu, tv, nu, nv] = v;
        return bumped_light_or_black(height_slopes, light_map, tu, tv, nu, nv);
    }
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, tu, tv, nu, nv] = lanes;
        return bumped_lights_of_lanes(height_slopes, light_map, lane_cells(tu, tv), nu, nv);
    }
};

// Draws the triangle into the 900 x 600 colour and 24.8 depth buffers; any corner order and
// winding. height_slopes and light_map are 512 x 512 (the caller passes the slopes of the height
// map and spot_map). Where the build and the processor have AVX2 that form draws
// (draw_bump_triangle_avx2), and otherwise draw_bump_triangle_sse2: the frames are the same.
void draw_bump_triangle(const TwoMapCorner& c0, const TwoMapCorner& c1, const TwoMapCorner& c2,
                        const std::uint32_t* height_slopes, const std::uint32_t* light_map,
                        std::uint32_t* color_buffer,
                        std::int32_t* depth_buffer, RowBand band = whole_view);

void draw_bump_triangle_sse2(const TwoMapCorner& c0, const TwoMapCorner& c1,
                             const TwoMapCorner& c2, const std::uint32_t* height_slopes,
                             const std::uint32_t* light_map, std::uint32_t* color_buffer,
                             std::int32_t* depth_buffer, RowBand band = whole_view);
