// The row and column rules every triangle span shares: the row guard, the empty-span rule,
// ordering of the two ends, the column guard, steps from the unclipped ends, the left clip and
// the right clamp. A render mode supplies its span rule and the loop over the pixels.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "scene/view_constants.h"
#include "raster/fixed_point.h"

// Per-pixel step of a 24.8 span value over w >= 1 pixels, truncating toward zero.
constexpr std::int32_t fixed_step(std::int32_t left, std::int32_t right, std::int32_t w) {
    return wrap_sub(right, left) / w;
}

// A 24.8 value moved n pixels along its step, with 32-bit wrap-around like the pixel lanes.
constexpr std::int32_t fixed_advance(std::int32_t value, std::int32_t step, std::int32_t n) {
    return wrap_add(value, wrap_mul(step, n));
}

// What a render mode's span hands the shared rules:
// - End: the values one edge brings to the row (depth and the mode's attributes);
// - Steps: the per-pixel steps of a span;
// - steps: the steps between two ends w >= 1 pixels apart;
// - clip: the left end moved n >= 1 pixels to the right along the steps.
template <class Rule>
concept SpanRule = requires(const typename Rule::End& end, const typename Rule::Steps& steps) {
    { Rule::steps(end, end, std::int32_t{1}) } -> std::same_as<typename Rule::Steps>;
    { Rule::clip(end, steps, std::int32_t{1}) } -> std::same_as<typename Rule::End>;
};

// Fills row y between the integer columns xa and xb (either order), each with its end values.
// fill_pixels(first, count, left, steps) receives the buffer index of the first pixel, the
// pixel count and the values there; 0 <= x_l < x_r <= 900 holds for every call, so a loop over
// count pixels from first stays inside the 900 x 600 buffers.
template <SpanRule Rule, class PixelLoop>
void fill_span(std::int16_t y, std::int16_t xa, const typename Rule::End& a, std::int16_t xb,
               const typename Rule::End& b, PixelLoop&& fill_pixels) {
    if (y < 0 || y >= view_height) return;
    if (xa == xb) return;
    // Ends and width are 32-bit: ends 65,535 apart would wrap a 16-bit width past the guards.
    const bool a_is_left = xa < xb;
    std::int32_t x_l = a_is_left ? xa : xb;
    std::int32_t x_r = a_is_left ? xb : xa;
    if (x_l >= view_width || x_r <= 0) return;
    const typename Rule::End& left = a_is_left ? a : b;
    const typename Rule::End& right = a_is_left ? b : a;

    // Steps come from the unclipped ends, so a span cut by the view edge keeps its gradient.
    const typename Rule::Steps steps = Rule::steps(left, right, x_r - x_l);
    typename Rule::End first = left;
    if (x_l < 0) {
        first = Rule::clip(left, steps, -x_l);
        x_l = 0;
    }
    x_r = std::min(x_r, view_width);  // x_r is exclusive: pixel 899 is the last one drawn
    fill_pixels(static_cast<std::ptrdiff_t>(y) * view_width + x_l, x_r - x_l, first, steps);
}
