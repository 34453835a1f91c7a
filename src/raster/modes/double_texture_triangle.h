// Render mode 7: triangles whose pixels are a texel of the surface texture lit, byte by byte,
// by the light map at the normal map coordinate. Mode 8 lights its texels with the same byte
// product.
#pragma once

#include <cstdint>
#include <tuple>

#include "raster/modes/bump_triangle.h"
#include "raster/scan/simd_helpers.h"
#include "raster/scan/texel_index.h"
#include "raster/scan/triangle_walk.h"

// Each of the four bytes (a byte x b byte) >> 8, so 255 x 255 gives 254: the arithmetic of
// multiply_bytes on the low half alone, where one pixel pair lies.
[[gnu::always_inline]] inline std::uint32_t multiply_pixel_bytes(std::uint32_t a, std::uint32_t b) {
    const auto words = [](std::uint32_t pixel) {
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<std::int32_t>(pixel)),
                                 _mm_setzero_si128());
    };
    const __m128i products = _mm_srli_epi16(_mm_mullo_epi16(words(a), words(b)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(products, products)));
}

// The byte products of four pixel pairs in a group: multiply_bytes. The AVX2 forms of the modes
// that multiply pixels have their own, with the same bytes.
struct Sse2ByteProducts {
    [[gnu::always_inline]] static __m128i of(__m128i a, __m128i b) { return multiply_bytes(a, b); }
};

// Depth and the coordinates tu, tv, nu, nv, four pixels at a time. Texel and light value are
// read at their flat indices wrapped into the maps (nv the light map's row, nu its column, as
// in environment mapping); every byte of the pixel is (texel byte x light byte) >> 8.
struct DoubleTextureMapping {
    using X = Fixed;
    using Attributes = TwoMapAttributes;
    using SpanLoop = FourPixelGroups;

    const std::uint32_t* texture;
    const std::uint32_t* light_map;

    [[gnu::always_inline]] std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, tu, tv, nu, nv] = v;
        return multiply_pixel_bytes(texture[texel_index(tu, tv)], light_map[texel_index(nu, nv)]);
    }
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        return pixels_with<Sse2ByteProducts>(lanes);
    }
    // Products forms the byte products (Sse2ByteProducts, or a form with the same bytes).
    template <class Products>
    [[gnu::always_inline]] __m128i pixels_with(const Attributes::Lanes& lanes) const {
        const auto& [z, tu, tv, nu, nv] = lanes;
        return Products::of(gather_texels(texture, texel_indices(tu, tv)),
                            gather_texels(light_map, texel_indices(nu, nv)));
    }
};

// Draws the triangle into the 900 x 600 colour and 24.8 depth buffers; any corner order and
// winding. texture and light_map are 512 x 512 (the caller passes texture and spot_map). Where
// the build and the processor have AVX2 that form draws (draw_double_texture_triangle_avx2),
// and otherwise draw_double_texture_triangle_sse2: the frames are the same.
void draw_double_texture_triangle(const TwoMapCorner& c0, const TwoMapCorner& c1,
                                  const TwoMapCorner& c2, const std::uint32_t* texture,
                                  const std::uint32_t* light_map, std::uint32_t* color_buffer,
                                  std::int32_t* depth_buffer, RowBand band = whole_view);

void draw_double_texture_triangle_sse2(const TwoMapCorner& c0, const TwoMapCorner& c1,
                                       const TwoMapCorner& c2, const std::uint32_t* texture,
                                       const std::uint32_t* light_map,
                                       std::uint32_t* color_buffer, std::int32_t* depth_buffer,
                                       RowBand band = whole_view);
