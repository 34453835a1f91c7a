// One row of a Gouraud triangle: the four-pixel SSE2 loop and its one-pixel twin.
#include "raster/gouraud_span.h"

#include <algorithm>

#include "raster/simd_helpers.h"
#include "raster/span_fill.h"

namespace {

// Per-pixel steps: depth in 24.8 over the 24.8 depths, channels in 24.8 over the integer
// channels of the two ends.
struct GouraudSteps {
    std::int32_t z;
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
};

struct GouraudSpanRule {
    using End = GouraudSpanEnd;
    using Steps = GouraudSteps;
    static Steps steps(const End& left, const End& right, std::int32_t w) {
        return {fixed_step(left.z, right.z, w), fixed_ratio(left.red, right.red, w),
                fixed_ratio(left.green, right.green, w), fixed_ratio(left.blue, right.blue, w)};
    }
    // A clipped channel gains only the floor of its 24.8 advance: every span restarts with a
    // zero fraction at its left pixel, so a channel falling toward 0 can end up to one unit
    // below 0 at the right; pixels saturate it to 0.
    static std::int32_t clip_channel(std::int32_t channel, std::int32_t step, std::int32_t n) {
        return wrap_add(channel, fixed_floor(wrap_mul(step, n)));
    }
    static End clip(const End& left, const Steps& steps, std::int32_t n) {
        return {fixed_advance(left.z, steps.z, n), clip_channel(left.red, steps.red, n),
                clip_channel(left.green, steps.green, n), clip_channel(left.blue, steps.blue, n)};
    }
};

std::uint32_t channel_byte(std::int32_t channel) {
    return static_cast<std::uint32_t>(std::clamp(fixed_floor(channel), 0, 255));
}

// Pixel of three 24.8 channels, saturated like the vector packs of the four-pixel loop.
std::uint32_t gouraud_pixel(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return 0xFF000000u | channel_byte(red) << 16 | channel_byte(green) << 8 | channel_byte(blue);
}

void fill_gouraud_groups(std::uint32_t* colors, std::int32_t* depths, std::int32_t count,
                         const GouraudSpanEnd& left, const GouraudSteps& steps) {
    __m128i z = lane_ramp(left.z, steps.z);
    __m128i red = lane_ramp(to_fixed(left.red), steps.red);
    __m128i green = lane_ramp(to_fixed(left.green), steps.green);
    __m128i blue = lane_ramp(to_fixed(left.blue), steps.blue);
    const __m128i z_stride = four_steps(steps.z);
    const __m128i red_stride = four_steps(steps.red);
    const __m128i green_stride = four_steps(steps.green);
    const __m128i blue_stride = four_steps(steps.blue);
    std::int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i pass = nearer_lanes(z, depths + i);
        if (any_lane(pass)) {
            const __m128i pixels = pack_pixels(_mm_srai_epi32(blue, fixed_shift),
                                               _mm_srai_epi32(green, fixed_shift),
                                               _mm_srai_epi32(red, fixed_shift));
            masked_store(colors + i, pixels, pass);
            masked_store(depths + i, z, pass);
        }
        z = _mm_add_epi32(z, z_stride);
        red = _mm_add_epi32(red, red_stride);
        green = _mm_add_epi32(green, green_stride);
        blue = _mm_add_epi32(blue, blue_stride);
    }
    // The last 0 to 3 pixels go on from lane 0 of the group that would follow.
    std::int32_t zi = _mm_cvtsi128_si32(z);
    std::int32_t ri = _mm_cvtsi128_si32(red);
    std::int32_t gi = _mm_cvtsi128_si32(green);
    std::int32_t bi = _mm_cvtsi128_si32(blue);
    for (; i < count; ++i) {
        if (zi < depths[i]) {
            colors[i] = gouraud_pixel(ri, gi, bi);
            depths[i] = zi;
        }
        zi = wrap_add(zi, steps.z);
        ri = wrap_add(ri, steps.red);
        gi = wrap_add(gi, steps.green);
        bi = wrap_add(bi, steps.blue);
    }
}

void fill_gouraud_pixels(std::uint32_t* colors, std::int32_t* depths, std::int32_t count,
                         const GouraudSpanEnd& left, const GouraudSteps& steps) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t z = fixed_advance(left.z, steps.z, i);
        if (z < depths[i]) {
            colors[i] = gouraud_pixel(fixed_advance(to_fixed(left.red), steps.red, i),
                                      fixed_advance(to_fixed(left.green), steps.green, i),
                                      fixed_advance(to_fixed(left.blue), steps.blue, i));
            depths[i] = z;
        }
    }
}

template <auto fill>
void fill_gouraud_span(std::int16_t y, std::int16_t xa, const GouraudSpanEnd& a, std::int16_t xb,
                       const GouraudSpanEnd& b, std::uint32_t* color_buffer,
                       std::int32_t* depth_buffer) {
    fill_span<GouraudSpanRule>(
        y, xa, a, xb, b,
        [&](std::ptrdiff_t first, std::int32_t count, const GouraudSpanEnd& left,
            const GouraudSteps& steps) {
            fill(color_buffer + first, depth_buffer + first, count, left, steps);
        });
}

}  // namespace

void draw_gouraud_span(std::int16_t y, std::int16_t xa, const GouraudSpanEnd& a, std::int16_t xb,
                       const GouraudSpanEnd& b, std::uint32_t* color_buffer,
                       std::int32_t* depth_buffer) {
    fill_gouraud_span<fill_gouraud_groups>(y, xa, a, xb, b, color_buffer, depth_buffer);
}

void draw_gouraud_span_plain(std::int16_t y, std::int16_t xa, const GouraudSpanEnd& a,
                             std::int16_t xb, const GouraudSpanEnd& b,
                             std::uint32_t* color_buffer, std::int32_t* depth_buffer) {
    fill_gouraud_span<fill_gouraud_pixels>(y, xa, a, xb, b, color_buffer, depth_buffer);
}
