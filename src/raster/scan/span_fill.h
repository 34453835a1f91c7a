// The row and column rules every triangle span shares: the row guard, the empty-span rule,
// ordering of the two ends, the column guard, steps from the unclipped ends, the left clip and
// the right clamp. The values at the ends follow the rules of the mode's attribute set.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "raster/scan/attribute_set.h"
#include "raster/scan/divided_values.h"
#include "scene/view_constants.h"

// A span between the columns xa and xb (either order) has no pixel in the view when they are
// equal or when it lies wholly left or wholly right of the view.
constexpr bool span_misses_view(std::int32_t xa, std::int32_t xb) {
    return xa == xb || std::max(xa, xb) <= 0 || std::min(xa, xb) >= view_width;
}

// A span between the columns xa and xb (either order) of row y has pixels in the view unless
// the row is outside it, the columns are equal or it lies wholly left or wholly right of it.
constexpr bool span_in_view(std::int16_t y, std::int16_t xa, std::int16_t xb) {
    return y >= 0 && y < view_height && !span_misses_view(xa, xb);
}

// Where a span in the view lies in the buffers: the index of its first pixel and its pixel
// count, which end is the left one, its unclipped width and the pixels cut off at the left.
// 0 <= x_l < x_r <= 900 holds, so a loop over count pixels from first stays inside the
// 900 x 600 buffers.
struct SpanPlace {
    bool a_is_left;
    std::int32_t width;
    std::int32_t clipped;
    std::ptrdiff_t first;
    std::int32_t count;
};

constexpr SpanPlace place_span(std::int16_t y, std::int16_t xa, std::int16_t xb) {
    // Ends and width are 32-bit: ends 65,535 apart would wrap a 16-bit width past the guards.
    const bool a_is_left = xa < xb;
    std::int32_t x_l = a_is_left ? xa : xb;
    std::int32_t x_r = a_is_left ? xb : xa;
    const std::int32_t width = x_r - x_l;
    std::int32_t clipped = 0;
    if (x_l < 0) {
        clipped = -x_l;
        x_l = 0;
    }
    x_r = std::min(x_r, view_width);  // x_r is exclusive: pixel 899 is the last one drawn
    return {a_is_left, width, clipped, static_cast<std::ptrdiff_t>(y) * view_width + x_l, x_r - x_l};
}

// The value of one rule at the first pixel of a span in the view, and its step, from the values a
// and b at xa and xb, as fill_span forms them.
template <class Rule>
[[gnu::always_inline]] inline std::pair<typename Rule::End, typename Rule::Step> left_end_and_step(
    const SpanPlace& place, const typename Rule::End& a, const typename Rule::End& b) {
    const typename Rule::End left = place.a_is_left ? a : b;
    const typename Rule::End right = place.a_is_left ? b : a;
    const typename Rule::Step step = Rule::step(left, right, place.width);
    return {place.clipped > 0 ? Rule::clip(left, step, place.clipped) : left, step};
}

// The steps of every value over w >= 2 pixels, the divisions among them made together (see
// with_quotients).
template <class Attributes>
[[gnu::always_inline]] inline typename Attributes::Steps divided_steps(const typename Attributes::End& left,
                                                                       const typename Attributes::End& right,
                                                                       std::int32_t w) {
    constexpr auto parts = for_every_value<typename Attributes::Rules>(
        [](auto rule, const auto& l, const auto& r, std::int32_t width) {
            return step_part<decltype(rule)>(l, r, width);
        });
    return with_quotients(parts(left, right, w));
}

// Fills the span at place, a the values at its end xa and b those at xb (see place_span).
// fill_pixels(first, count, left, steps) receives the buffer index of the first pixel, the
// pixel count and the values there (see SpanPlace).
//
// Always inlined into the row walk, with the span loop and its pixel rules: as one function
// the walk keeps the edges in registers and hands the ends over without a store, where the
// calls per row cost the torus modes a tenth to a quarter of their instructions. Left to its
// heuristics the compiler kept some of these calls, and which ones changed with unrelated edits.
template <class Attributes, class PixelLoop>
[[gnu::always_inline]] inline void fill_placed_span(const SpanPlace& place,
                                                    const typename Attributes::End& a,
                                                    const typename Attributes::End& b,
                                                    PixelLoop&& fill_pixels) {
    // Up to four values the ends are chosen by value, in registers; more are chosen by
    // address, which costs the modes of five values and more fewer instructions than moving
    // every value, and the others more (the choice through an address puts both ends in memory).
    using ChosenEnd = std::conditional_t<(Attributes::count <= 4), typename Attributes::End,
                                         const typename Attributes::End&>;
    const ChosenEnd left = place.a_is_left ? a : b;
    const ChosenEnd right = place.a_is_left ? b : a;
    // A third of the spans of a fine mesh are one pixel wide, and such a span is never clipped
    // (its left end would be at or left of column -1, its right one at or left of 0). Their
    // steps are formed with the width as a constant, which turns every division into the
    // difference it is, and the span loop into its one candidate.
    if (place.width == 1) {
        fill_pixels(place.first, 1, left, Attributes::steps(left, right, 1));
        return;
    }
    // Steps come from the unclipped ends, so a span cut by the view edge keeps its gradient.
    // Spans two pixels wide, the next most common, divide by the constant 2 (a shift).
    const typename Attributes::Steps steps = place.width == 2 ? Attributes::steps(left, right, 2)
                                                              : divided_steps<Attributes>(left, right, place.width);
    typename Attributes::End first = left;
    if (place.clipped > 0) first = Attributes::clip(left, steps, place.clipped);
    fill_pixels(place.first, place.count, first, steps);
}

// Fills row y between the integer columns xa and xb (either order), each with its end values,
// where the span is in the view (see fill_placed_span).
template <class Attributes, class PixelLoop>
[[gnu::always_inline]] inline void fill_span(std::int16_t y, std::int16_t xa,
                                             const typename Attributes::End& a, std::int16_t xb,
                                             const typename Attributes::End& b,
                                             PixelLoop&& fill_pixels) {
    if (!span_in_view(y, xa, xb)) return;
    fill_placed_span<Attributes>(place_span(y, xa, xb), a, b, fill_pixels);
}
