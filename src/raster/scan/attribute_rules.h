// How one interpolated value of a triangle is formed: at a corner, along an edge, at the
// hand-over to a row, across a span and in the four lanes of a pixel group. A render mode
// lists one rule per value; the walk, the span set-up and the span loops apply them without
// knowing which mode they serve.
//
// A rule names its types
//   Corner  the value a vertex brings,
//   Edge    the value an edge carries from row to row,
//   End     what an edge hands the row,
//   Step    the per-pixel step of a span,
//   Pixel   the value of one candidate pixel,
//   Lanes   the values of a group of four candidate pixels,
// and its operations
//   at_corner(corner), slope(a, b, dy >= 1), advance(edge, slope),
//   advance_rows(edge, slope, k >= 0): the same as k advances,
//   hand_over(edge), step(left, right, w >= 1), clip(left, step, n >= 1),
//   first_pixel(left), at_pixel(first, step, i), lane_ramp(first, step), four_steps(step),
//   advance_groups(lanes, step, k >= 0): the lanes k groups on, the same as k additions of
//   four_steps(step),
//   tail(lanes, step, k): pixel k after the last whole group.
#pragma once

#include <concepts>
#include <cstdint>

#include "raster/scan/divided_values.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/simd_helpers.h"
#include "scene/bit_cast.h"

template <class Rule>
concept AttributeRule = requires(const typename Rule::Corner& corner, const typename Rule::Edge& edge,
                                 const typename Rule::End& end, const typename Rule::Step& step,
                                 const typename Rule::Pixel& pixel,
                                 const typename Rule::Lanes& lanes, std::int32_t n) {
    { Rule::at_corner(corner) } -> std::same_as<typename Rule::Edge>;
    { Rule::slope(corner, corner, n) } -> std::same_as<typename Rule::Edge>;
    { Rule::advance(edge, edge) } -> std::same_as<typename Rule::Edge>;
    { Rule::advance_rows(edge, edge, n) } -> std::same_as<typename Rule::Edge>;
    { Rule::hand_over(edge) } -> std::same_as<typename Rule::End>;
    { Rule::step(end, end, n) } -> std::same_as<typename Rule::Step>;
    { Rule::clip(end, step, n) } -> std::same_as<typename Rule::End>;
    { Rule::first_pixel(end) } -> std::same_as<typename Rule::Pixel>;
    { Rule::at_pixel(pixel, step, n) } -> std::same_as<typename Rule::Pixel>;
    { Rule::lane_ramp(pixel, step) } -> std::same_as<typename Rule::Lanes>;
    { Rule::four_steps(step) } -> std::same_as<typename Rule::Lanes>;
    { Rule::advance_groups(lanes, step, n) } -> std::same_as<typename Rule::Lanes>;
    { Rule::tail(lanes, step, n) } -> std::same_as<typename Rule::Pixel>;
};

// The shared rules of every integer rasterizer: 24.8 values throughout, slopes and steps
// truncated toward zero, a left clip by the exact 32-bit product, and pixel i at
// left + i x step.
struct Fixed {
    using Corner = std::int32_t;
    using Edge = std::int32_t;
    using End = std::int32_t;
    using Step = std::int32_t;
    using Pixel = std::int32_t;
    using Lanes = __m128i;

    static Edge at_corner(Corner c) { return to_fixed(c); }
    static TruncatedDivision slope_division(Corner a, Corner b, std::int32_t dy) {
        return {fixed_difference(a, b), dy};
    }
    static constexpr QuotientOf<&Fixed::slope_division> slope{};
    static Edge advance(Edge edge, Edge slope) { return wrap_add(edge, slope); }
    // k wrap-around additions are one addition of k times the slope.
    static Edge advance_rows(Edge edge, Edge slope, std::int32_t k) {
        return fixed_advance(edge, slope, k);
    }
    static End hand_over(Edge edge) { return edge; }
    // From the unclipped ends, so a span cut by the view edge keeps its gradient.
    static TruncatedDivision step_division(End left, End right, std::int32_t w) {
        return {wrap_sub(right, left), w};
    }
    static constexpr QuotientOf<&Fixed::step_division> step{};
    static End clip(End left, Step step, std::int32_t n) { return fixed_advance(left, step, n); }
    static Pixel first_pixel(End left) { return left; }
    static Pixel at_pixel(Pixel first, Step step, std::int32_t i) {
        return fixed_advance(first, step, i);
    }
    static Lanes lane_ramp(Pixel first, Step step) { return ::lane_ramp(first, step); }
    static Lanes four_steps(Step step) { return ::four_steps(step); }
    // k wrap-around additions of four steps are one addition of 4 k steps.
    static Lanes advance_groups(const Lanes& lanes, Step step, std::int32_t k) {
        return add_lanes(lanes, same_lanes(static_cast<std::uint32_t>(wrap_mul(wrap_mul(step, 4), k))));
    }
    // The pixels after the last group go on from lane 0 one step at a time.
    static Pixel tail(const Lanes& lanes, Step step, std::int32_t k) {
        return fixed_advance(first_lane(lanes), step, k);
    }
};

// A colour channel of Gouraud shading: it runs along the edges in 24.8 like any value, but the
// row receives only its integer part, so every span starts with a zero fraction at its left
// end and steps over the whole channel values of its two ends.
struct GouraudChannel : Fixed {
    static End hand_over(Edge edge) { return fixed_floor(edge); }
    static TruncatedDivision step_division(End left, End right, std::int32_t w) {
        return {fixed_difference(left, right), w};
    }
    static constexpr QuotientOf<&GouraudChannel::step_division> step{};
    // A clipped channel gains only the floor of its 24.8 advance, so a channel falling toward
    // 0 can end up to one unit below 0 at the right; pixels saturate it to 0.
    static End clip(End left, Step step, std::int32_t n) {
        return wrap_add(left, fixed_floor(wrap_mul(step, n)));
    }
    static Pixel first_pixel(End left) { return to_fixed(left); }
};

// Depth as single-precision floats, with x staying 24.8. Each slope, step and clipped end is
// formed in double and rounded once to single; along an edge the depth gains its slope with
// one single-precision addition per row.
struct FloatDepth {
    using Corner = float;
    using Edge = float;
    using End = float;
    using Step = float;
    using Pixel = float;
    using Lanes = __m128;

    static Edge at_corner(Corner c) { return c; }
    static DoubleDivision slope_division(Corner a, Corner b, std::int32_t dy) {
        return {static_cast<double>(b) - a, static_cast<double>(dy)};
    }
    static constexpr QuotientOf<&FloatDepth::slope_division> slope{};
    static Edge advance(Edge edge, Edge slope) { return edge + slope; }
    // Single-precision sums have no shortcut: the rows keep their exact sequence of additions,
    // except that once a sum no longer changes (a NaN or infinite depth, or a slope too small
    // to move it) every further one is the same.
    static Edge advance_rows(Edge edge, Edge slope, std::int32_t k) {
        for (std::int32_t row = 0; row < k; ++row) {
            const Edge next = edge + slope;
            if (bits_as<std::uint32_t>(next) == bits_as<std::uint32_t>(edge)) break;
            edge = next;
        }
        return edge;
    }
    static End hand_over(Edge edge) { return edge; }
    static DoubleDivision step_division(End left, End right, std::int32_t w) {
        return {static_cast<double>(right) - left, static_cast<double>(w)};
    }
    static constexpr QuotientOf<&FloatDepth::step_division> step{};
    static End clip(End left, Step step, std::int32_t n) {
        return static_cast<float>(left + static_cast<double>(step) * n);
    }
    static Pixel first_pixel(End left) { return left; }
    // Pixel 4g + k has the depth of lane k after g groups: lane k starts at first + k x step
    // (product, then sum, each rounded to single) and gains 4 x step per group.
    static Pixel at_pixel(Pixel first, Step step, std::int32_t i) {
        float depth = first + static_cast<float>(i % 4) * step;
        const float stride = step * 4.0f;
        for (std::int32_t g = 0; g < i / 4; ++g) depth += stride;
        return depth;
    }
    static Lanes lane_ramp(Pixel first, Step step) { return ::lane_ramp(first, step); }
    static Lanes four_steps(Step step) { return ::four_steps(step); }
    // The groups keep their sequence of additions, as the rows do (see advance_rows).
    static Lanes advance_groups(const Lanes& lanes, Step step, std::int32_t k) {
        const Lanes stride = four_steps(step);
        Lanes advanced = lanes;
        for (std::int32_t g = 0; g < k; ++g) {
            const Lanes next = add_lanes(advanced, stride);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(next), _mm_castps_si128(advanced))) ==
                0xFFFF) {
                break;
            }
            advanced = next;
        }
        return advanced;
    }
    // The pixels after the last group take lanes 0, 1 and 2 of the group that would follow.
    static Pixel tail(const Lanes& lanes, Step, std::int32_t k) { return lane(lanes, k); }
};

// The depth test on 32-bit cells: a candidate passes only when strictly nearer (smaller).
// 24.8 depths compare as signed integers; float depths compare as the singles whose bits the
// cells hold.
inline bool nearer(std::int32_t candidate, std::int32_t cell) { return candidate < cell; }
inline bool nearer(float candidate, std::int32_t cell) {
    return candidate < bits_as<float>(cell);
}
inline std::int32_t depth_cell(std::int32_t depth) { return depth; }
inline std::int32_t depth_cell(float depth) { return bits_as<std::int32_t>(depth); }

static_assert(AttributeRule<Fixed>);
static_assert(AttributeRule<GouraudChannel>);
static_assert(AttributeRule<FloatDepth>);
