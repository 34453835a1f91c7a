// Render mode 6: textured triangles whose texels are darkened by a light colour interpolated
// across the triangle, channel by channel.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "raster/modes/gouraud_triangle.h"
#include "raster/scan/simd_helpers.h"
#include "raster/scan/texel_index.h"
#include "raster/scan/triangle_walk.h"
#include "raster/scan/wrapped_slope_rule.h"
#include "scene/scene_types.h"

// A corner with its light colour and the texture coordinate (0 to 512) it shows.
struct GouraudTextureCorner {
    GouraudCorner lit;
    TexCoord tex;
};

// Depth, blue, green, red, u and v, all 24.8 from the corners to the pixels, one pixel at a
// time. A pixel is its texel times the integer part of the light, byte by byte, truncated. The
// top byte is 0 rather than anything of the texel: nothing ever shows it, and a fixed value
// keeps frames reproducible and leaves the trail fade nothing to carry on.
struct GouraudTexturing {
    using X = FixedWrappedSlope;
    using Attributes = AttributeSet<FixedWrappedSlope, FixedWrappedSlope, FixedWrappedSlope,
                                    FixedWrappedSlope, FixedWrappedSlope, FixedWrappedSlope>;
    using SpanLoop = OnePixelPastFailingGroups;

    const std::uint32_t* texture;  // 512 x 512, row-major

    std::uint32_t pixel(const Attributes::Pixel& values) const {
        const auto& [z, blue, green, red, u, v] = values;
        return shaded_texel(texture[texel_index(u, v)], blue, green, red);
    }
};

// The same pixels channel by channel, to check the vector form. The light stays within its
// corner values (every slope and step truncates toward zero), so a shade is 0 to 255 and a
// product at most 254: the two forms agree on every pixel a triangle can have.
struct GouraudTexturingPlain : GouraudTexturing {
    static std::uint32_t shaded(std::uint32_t texel_byte, std::int32_t light) {
        return (texel_byte * static_cast<std::uint32_t>(fixed_floor(light))) >> 8;
    }
    std::uint32_t pixel(const Attributes::Pixel& values) const {
        const auto& [z, blue, green, red, u, v] = values;
        const std::uint32_t texel = texture[texel_index(u, v)];
        return shaded(texel >> 16 & 0xFFu, red) << 16 | shaded(texel >> 8 & 0xFFu, green) << 8 |
               shaded(texel & 0xFFu, blue);
    }
};

// The light of a Gouraud-textured triangle whose corner channels all lie within 0 to 255:
// blue, green and red side by side in 16-bit fields of one 64-bit word, each the 24.8 value
// the channel's own FixedWrappedSlope rule gives it. The slopes and steps are formed channel by
// channel, and the sums of the walk and the span on the whole word: that is exact as long as no
// field leaves 0 to 65,535, and none does, since every slope and step truncates toward zero and
// keeps an edge and a span between the values of their ends (at most 255 x 256). The shades of
// a pixel are then one 16-bit shift of the word, ready for the 16-bit multiply.
struct PackedLight {
    struct Corner {
        std::uint16_t blue;
        std::uint16_t green;
        std::uint16_t red;
    };
    using Edge = std::uint64_t;
    using End = std::uint64_t;
    using Step = std::uint64_t;
    using Pixel = std::uint64_t;
    using Lanes = std::array<std::uint64_t, 4>;

    // Three signed 24.8 values, each a multiple of its field's unit, summed modulo 2^64.
    static std::uint64_t pack(std::int32_t blue, std::int32_t green, std::int32_t red) {
        const auto widen = [](std::int32_t value) {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        };
        return widen(blue) + (widen(green) << 16) + (widen(red) << 32);
    }
    static std::int32_t field(std::uint64_t light, int k) {
        return static_cast<std::int32_t>(light >> (16 * k) & 0xFFFFu);
    }

    static Edge at_corner(Corner c) {
        return pack(to_fixed(c.blue), to_fixed(c.green), to_fixed(c.red));
    }
    static Edge slope(Corner a, Corner b, std::int32_t dy) {
        return pack(FixedWrappedSlope::slope(a.blue, b.blue, dy),
                    FixedWrappedSlope::slope(a.green, b.green, dy),
                    FixedWrappedSlope::slope(a.red, b.red, dy));
    }
    static Edge advance(Edge edge, Edge slope) { return edge + slope; }
    static Edge advance_rows(Edge edge, Edge slope, std::int32_t k) {
        return edge + slope * static_cast<std::uint64_t>(k);
    }
    static End hand_over(Edge edge) { return edge; }
    static Step step(End left, End right, std::int32_t w) {
        return pack(Fixed::step(field(left, 0), field(right, 0), w),
                    Fixed::step(field(left, 1), field(right, 1), w),
                    Fixed::step(field(left, 2), field(right, 2), w));
    }
    static End clip(End left, Step step, std::int32_t n) { return at_pixel(left, step, n); }
    static Pixel first_pixel(End left) { return left; }
    static Pixel at_pixel(Pixel first, Step step, std::int32_t i) {
        return first + step * static_cast<std::uint64_t>(i);
    }
    // The four-lane forms the rules have; this mode draws one pixel at a time.
    static Lanes lane_ramp(Pixel first, Step step) {
        return {first, at_pixel(first, step, 1), at_pixel(first, step, 2), at_pixel(first, step, 3)};
    }
    static Lanes four_steps(Step step) {
        return {step * 4, step * 4, step * 4, step * 4};
    }
    // k additions of four steps, modulo 2^64, are one addition of 4 k steps.
    static Lanes advance_groups(const Lanes& lanes, Step step, std::int32_t k) {
        const std::uint64_t stride = step * 4 * static_cast<std::uint64_t>(k);
        return {lanes[0] + stride, lanes[1] + stride, lanes[2] + stride, lanes[3] + stride};
    }
    static Pixel tail(const Lanes& lanes, Step step, std::int32_t k) {
        return at_pixel(lanes[0], step, k);
    }

    // The integer parts of the three channels in 16-bit lanes 0 to 2, lane 3 and up 0: each
    // field is one 16-bit lane of the word, and the fields above them are 0.
    static __m128i shade_words(Pixel light) {
        return _mm_srli_epi16(_mm_set_epi64x(0, static_cast<std::int64_t>(light)), fixed_shift);
    }
};

static_assert(AttributeRule<PackedLight>);

// GouraudTexturing for light corners within 0 to 255, with the light packed: the same pixels.
struct PackedLightTexturing {
    using X = FixedWrappedSlope;
    using Attributes =
        AttributeSet<FixedWrappedSlope, PackedLight, FixedWrappedSlope, FixedWrappedSlope>;
    using SpanLoop = OnePixelPastFailingGroups;

    const std::uint32_t* texture;  // 512 x 512, row-major

    std::uint32_t pixel(const Attributes::Pixel& values) const {
        const auto& [z, light, u, v] = values;
        const std::uint32_t texel = texture[texel_index(u, v)];
        const __m128i texel_words =
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<std::int32_t>(texel)), _mm_setzero_si128());
        const __m128i products =
            _mm_srli_epi16(_mm_mullo_epi16(texel_words, PackedLight::shade_words(light)), 8);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(products, products)));
    }
};

// Any corner order and winding. Texture coordinates of 512 wrap into the map: column 512 is
// column 0 of the next row, row 512 is row 0.
void draw_gouraud_texture_triangle(const GouraudTextureCorner& c0, const GouraudTextureCorner& c1,
                                   const GouraudTextureCorner& c2, const std::uint32_t* texture,
                                   std::uint32_t* color_buffer,
                                   std::int32_t* depth_buffer, RowBand band = whole_view);
