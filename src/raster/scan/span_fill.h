// The row and column rules every triangle span shares: the row guard, the empty-span rule,
// ordering of the two ends, the column guard, steps from the unclipped ends, the left clip and
// the right clamp. The values at the ends follow the rules of the mode's attribute set.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "scene/view_constants.h"

// A span between the columns xa and xb (either order) has no pixel in the view when they are
// equal or when it lies wholly left or wholly right of the view.
constexpr bool span_misses_view(std::int32_t xa, std::int32_t xb) {
    return xa == xb || std::max(xa, xb) <= 0 || std::min(xa, xb) >= view_width;
}

// Fills row y between the integer columns xa and xb (either order), each with its end values.
// hidden(first, count, depth, depth_step) is asked first, with the buffer index of the first
// pixel, the pixel count, and the depth there with its step: when it answers that every
// candidate fails its depth test the span ends there, before the steps of the other values
// are divided out. Otherwise fill_pixels(first, count, left, steps) receives the same index
// and count and the values there; 0 <= x_l < x_r <= 900 holds for every call, so a loop over
// count pixels from first stays inside the 900 x 600 buffers.
//
// Always inlined into the row walk, with the span loop and its pixel rules: as one function
// the walk keeps the edges in registers and hands the ends over without a store, where the
// calls per row cost the torus modes a tenth to a quarter of their instructions. Left to its
// heuristics the compiler kept some of these calls, and which ones changed with unrelated edits.
template <class Attributes, class HiddenTest, class PixelLoop>
[[gnu::always_inline]] inline void fill_span(std::int16_t y, std::int16_t xa,
                                             const typename Attributes::End& a, std::int16_t xb,
                                             const typename Attributes::End& b,
                                             HiddenTest&& hidden, PixelLoop&& fill_pixels) {
    using Depth = typename Attributes::template Rule<0>;
    if (y < 0 || y >= view_height) return;
    if (span_misses_view(xa, xb)) return;
    // Ends and width are 32-bit: ends 65,535 apart would wrap a 16-bit width past the guards.
    const bool a_is_left = xa < xb;
    std::int32_t x_l = a_is_left ? xa : xb;
    std::int32_t x_r = a_is_left ? xb : xa;
    const typename Attributes::End& left = a_is_left ? a : b;
    const typename Attributes::End& right = a_is_left ? b : a;
    const std::int32_t width = x_r - x_l;
    const std::int32_t clipped = x_l < 0 ? -x_l : 0;
    x_l += clipped;
    x_r = std::min(x_r, view_width);  // x_r is exclusive: pixel 899 is the last one drawn
    const std::ptrdiff_t first_index = static_cast<std::ptrdiff_t>(y) * view_width + x_l;

    // Steps come from the unclipped ends, so a span cut by the view edge keeps its gradient.
    const typename Depth::Step depth_step = Depth::step(std::get<0>(left), std::get<0>(right), width);
    const typename Depth::End depth_left =
        clipped > 0 ? Depth::clip(std::get<0>(left), depth_step, clipped) : std::get<0>(left);
    if (hidden(first_index, x_r - x_l, Depth::first_pixel(depth_left), depth_step)) return;

    const typename Attributes::Steps steps = Attributes::steps(left, right, width);
    const typename Attributes::End first = clipped > 0 ? Attributes::clip(left, steps, clipped) : left;
    fill_pixels(first_index, x_r - x_l, first, steps);
}
