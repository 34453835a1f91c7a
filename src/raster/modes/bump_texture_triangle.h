// Render mode 8: bump mapping and texture mapping together, each pixel the light the bump
// lookup finds multiplied byte by byte with the texel under the texture coordinate.
#pragma once

#include <cstdint>
#include <tuple>

#include "raster/modes/bump_triangle.h"
#include "raster/modes/double_texture_triangle.h"
#include "raster/scan/single_precision_rules.h"
#include "raster/scan/texel_index.h"
#include "raster/scan/triangle_walk.h"
#include "scene/scene_types.h"

// Screen position, 16-bit depth, and the three map coordinates of a corner. The face dispatch
// hands the same texture coordinate over as height and texture; they are interpolated apart.
struct BumpTextureCorner {
    ScreenPoint p;
    std::int16_t z;
    TexCoord height;   // 0 to 512: u the column, v the row of the height map
    TexCoord normal;   // from the rotated normal's x (u) and y (v), 0 to 510 for a unit normal
    TexCoord texture;  // 0 to 512: u the column, v the row of the texture
};

// The maps of bump and texture mapping and its pixel rule, for one pixel or four lanes: where the
// bump lookup at (hu, hv) leaves the light map the pixel is black (0), whatever the texel;
// otherwise every byte of the pixel is (light byte x texel byte) >> 8.
struct BumpTextureMaps {
    const std::uint32_t* height_slopes;
    const std::uint32_t* light_map;
    const std::uint32_t* texture;

    [[gnu::always_inline]] std::uint32_t pixel_at(std::int32_t hu, std::int32_t hv, std::int32_t nu,
                                                  std::int32_t nv, std::int32_t tu,
                                                  std::int32_t tv) const {
        // A light of 0 gives 0 whatever the texel.
        return multiply_pixel_bytes(bumped_light_or_black(height_slopes, light_map, hu, hv, nu, nv),
                                    texture[texel_index(tu, tv)]);
    }
    // A lane off the light map has the light 0, and 0 times any texel byte is 0. Products forms
    // the byte products of four pixel pairs (Sse2ByteProducts, or a form with the same bytes).
    template <class Products>
    [[gnu::always_inline]] __m128i pixels_at(__m128i hu, __m128i hv, __m128i nu, __m128i nv,
                                             __m128i tu, __m128i tv) const {
        return Products::of(
            bumped_lights_of_lanes(height_slopes, light_map, lane_cells(hu, hv), nu, nv),
            gather_texels(texture, texel_indices(tu, tv)));
    }
    // The same where the texture coordinate is the height-map coordinate: the texels are read
    // at the bump lookup's own cells.
    template <class Products>
    [[gnu::always_inline]] __m128i pixels_at(__m128i tu, __m128i tv, __m128i nu,
                                             __m128i nv) const {
        const LaneCells cells = lane_cells(tu, tv);
        const auto texel = [&](int k) __attribute__((always_inline)) {
            return static_cast<std::int32_t>(texture[cells.at[k]]);
        };
        return Products::of(bumped_lights_of_lanes(height_slopes, light_map, cells, nu, nv),
                            four_lanes(texel(0), texel(1), texel(2), texel(3)));
    }
};

// x, depth and the coordinates hu, hv, nu, nv, tu, tv, all with single-precision slopes and
// rounded steps, four pixels at a time. The depth is written for a black pixel too.
struct BumpTextureMapping : BumpTextureMaps {
    using X = RoundedScreenValue;
    using Attributes = AttributeSet<RoundedScreenValue, RoundedMapCoordinate, RoundedMapCoordinate,
                                    RoundedMapCoordinate, RoundedMapCoordinate,
                                    RoundedMapCoordinate, RoundedMapCoordinate>;
    using SpanLoop = FourPixelGroups;

    [[gnu::always_inline]] std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, hu, hv, nu, nv, tu, tv] = v;
        return pixel_at(hu, hv, nu, nv, tu, tv);
    }
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, hu, hv, nu, nv, tu, tv] = lanes;
        return pixels_at<Sse2ByteProducts>(hu, hv, nu, nv, tu, tv);
    }
};

// The triangles whose height-map and texture coordinates agree at every corner, as the face
// dispatch hands them over: the two pairs would take the same steps from the same values, so
// one pair (tu, tv) serves both and the triangle interpolates five values instead of seven.
struct SharedCoordinateBumpTextureMapping : BumpTextureMaps {
    using X = RoundedScreenValue;
    using Attributes = AttributeSet<RoundedScreenValue, RoundedMapCoordinate, RoundedMapCoordinate,
                                    RoundedMapCoordinate, RoundedMapCoordinate>;
    using SpanLoop = FourPixelGroups;

    [[gnu::always_inline]] std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, tu, tv, nu, nv] = v;
        return pixel_at(tu, tv, nu, nv, tu, tv);
    }
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, tu, tv, nu, nv] = lanes;
        return pixels_at<Sse2ByteProducts>(tu, tv, nu, nv);
    }
};

// The corner of a rule with the seven values (depth, then the height-map, normal map and
// texture coordinates apart), and of one with the shared coordinate (depth, tu, tv, nu, nv).
template <class Mode>
[[gnu::always_inline]] inline TriangleCorner<Mode> seven_value_corner(const BumpTextureCorner& c) {
    return {c.p,
            {c.z, unsigned_coordinate(c.height.u), unsigned_coordinate(c.height.v),
             unsigned_coordinate(c.normal.u), unsigned_coordinate(c.normal.v),
             unsigned_coordinate(c.texture.u), unsigned_coordinate(c.texture.v)}};
}

template <class Mode>
[[gnu::always_inline]] inline TriangleCorner<Mode> shared_coordinate_corner(
    const BumpTextureCorner& c) {
    return {c.p,
            {c.z, unsigned_coordinate(c.texture.u), unsigned_coordinate(c.texture.v),
             unsigned_coordinate(c.normal.u), unsigned_coordinate(c.normal.v)}};
}

// The triangle drawn with the rules SevenValues (BumpTextureMapping or a form of it that forms
// its groups' byte products otherwise) and SharedCoordinate (the same of
// SharedCoordinateBumpTextureMapping), the second where height-map and texture coordinates
// agree at every corner.
template <class SevenValues, class SharedCoordinate>
void draw_bump_texture_triangle_by(const BumpTextureCorner& c0, const BumpTextureCorner& c1,
                                   const BumpTextureCorner& c2, const std::uint32_t* height_slopes,
                                   const std::uint32_t* light_map, const std::uint32_t* texture,
                                   std::uint32_t* color_buffer, std::int32_t* depth_buffer,
                                   RowBand band) {
    const auto same_coordinate = [](TexCoord a, TexCoord b) __attribute__((always_inline)) {
        return a.u == b.u && a.v == b.v;
    };
    if (same_coordinate(c0.height, c0.texture) && same_coordinate(c1.height, c1.texture) &&
        same_coordinate(c2.height, c2.texture)) {
        draw_triangle(SharedCoordinate{height_slopes, light_map, texture},
                      shared_coordinate_corner<SharedCoordinate>(c0),
                      shared_coordinate_corner<SharedCoordinate>(c1),
                      shared_coordinate_corner<SharedCoordinate>(c2), color_buffer, depth_buffer,
                      band);
        return;
    }
    draw_triangle(SevenValues{height_slopes, light_map, texture},
                  seven_value_corner<SevenValues>(c0), seven_value_corner<SevenValues>(c1),
                  seven_value_corner<SevenValues>(c2), color_buffer, depth_buffer, band);
}

// Draws the triangle into the 900 x 600 colour and 24.8 depth buffers; any corner order and
// winding. The maps are 512 x 512 (the caller passes the slopes of the height map, spot_map and
// texture). Where the build and the processor have AVX2 that form draws
// (draw_bump_texture_triangle_avx2), and otherwise draw_bump_texture_triangle_sse2: the frames
// are the same.
void draw_bump_texture_triangle(const BumpTextureCorner& c0, const BumpTextureCorner& c1,
                                const BumpTextureCorner& c2, const std::uint32_t* height_slopes,
                                const std::uint32_t* light_map, const std::uint32_t* texture,
                                std::uint32_t* color_buffer,
                                std::int32_t* depth_buffer, RowBand band = whole_view);

void draw_bump_texture_triangle_sse2(const BumpTextureCorner& c0, const BumpTextureCorner& c1,
                                     const BumpTextureCorner& c2,
                                     const std::uint32_t* height_slopes,
                                     const std::uint32_t* light_map, const std::uint32_t* texture,
                                     std::uint32_t* color_buffer, std::int32_t* depth_buffer,
                                     RowBand band = whole_view);
