// The scan conversion every triangle rasterizer shares: vertex sort, trivial rejection, the
// three edges with their slopes, the row walk and the span of each row. A render mode supplies
// only its attribute set (a rule per interpolated value, depth first), the rule of its edge x,
// its span loop and its pixel rules.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <tuple>
#include <utility>

#include "raster/scan/attribute_set.h"
#include "raster/scan/divided_values.h"
#include "raster/scan/row_band.h"
#include "raster/scan/rows_beside_view.h"
#include "raster/scan/span_fill.h"
#include "raster/scan/span_loops.h"
#include "scene/scene_types.h"

// What a render mode hands the walk:
// - X: the rule of the edge x (whose floor is the column the row gets);
// - Attributes: an AttributeSet, depth first;
// - SpanLoop: OnePixelAtATime, OnePixelPastFailingGroups or FourPixelGroups, with the pixel rules that loop asks for.
template <class Mode>
concept TriangleMode = AttributeRule<typename Mode::X> && PixelRule<Mode> &&
                       (std::same_as<typename Mode::SpanLoop, OnePixelAtATime> ||
                        std::same_as<typename Mode::SpanLoop, OnePixelPastFailingGroups> ||
                        (std::same_as<typename Mode::SpanLoop, FourPixelGroups> &&
                         GroupPixelRule<Mode>));

// A vertex with its values in the order of the mode's attribute set.
template <class Mode>
struct TriangleCorner {
    ScreenPoint p;
    typename Mode::Attributes::Corner values;
};

// Fills the span at place (in the view), a the values at its end xa and b those at xb, with
// the mode's span loop or the one given.
// Inlined into the row walk like the span set-up (see fill_placed_span); a lambda takes the
// attribute only in the GNU spelling.
template <TriangleMode Mode, class Loop = typename Mode::SpanLoop>
[[gnu::always_inline]] inline void draw_placed_span(const Mode& mode, const SpanPlace& place,
                                                    const typename Mode::Attributes::End& a,
                                                    const typename Mode::Attributes::End& b,
                                                    std::uint32_t* color_buffer,
                                                    std::int32_t* depth_buffer) {
    using Attributes = typename Mode::Attributes;
    fill_placed_span<Attributes>(place, a, b,
                                 [&](std::ptrdiff_t first, std::int32_t count,
                                     const typename Attributes::End& left,
                                     const typename Attributes::Steps& steps)
                                     __attribute__((always_inline)) {
                                     Loop::fill(mode, color_buffer + first, depth_buffer + first,
                                                count, Attributes::first_pixel(left), steps);
                                 });
}

// Fills row y between the edge columns xa and xb (either order), a the values at xa and b
// those at xb, where the span is in the view.
template <TriangleMode Mode, class Loop = typename Mode::SpanLoop>
[[gnu::always_inline]] inline void draw_span(const Mode& mode, std::int16_t y, std::int16_t xa,
                                             const typename Mode::Attributes::End& a,
                                             std::int16_t xb,
                                             const typename Mode::Attributes::End& b,
                                             std::uint32_t* color_buffer,
                                             std::int32_t* depth_buffer) {
    if (!span_in_view(y, xa, xb)) return;
    draw_placed_span<Mode, Loop>(mode, place_span(y, xa, xb), a, b, color_buffer, depth_buffer);
}

// Only rows of band are written; every row of it gets what the whole-view walk gives it.
template <TriangleMode Mode>
void draw_triangle(const Mode& given_mode, const TriangleCorner<Mode>& c0,
                   const TriangleCorner<Mode>& c1, const TriangleCorner<Mode>& c2,
                   std::uint32_t* color_buffer, std::int32_t* depth_buffer,
                   RowBand band = whole_view) {
    using X = typename Mode::X;
    using Attributes = typename Mode::Attributes;
    // A copy that no pixel store can reach: the span loops take their colours and maps from
    // registers, where through the reference they were read again for every span.
    const Mode mode = given_mode;
    // Runs of rows beside the view are counted from the x values as the shared rules step them.
    static_assert(std::derived_from<X, Fixed>, "edge x steps by 32-bit wrap-around additions");
    struct Edge {
        typename X::Edge x;
        typename Attributes::Edge values;
    };

    // After a swap of the lower pair the sort starts again from the upper pair, so a vertex
    // moved up is compared with the top one; vertices with equal y are never swapped. The
    // sort moves pointers: whole corners with all their values would go through memory.
    const TriangleCorner<Mode>* upper = &c0;
    const TriangleCorner<Mode>* centre = &c1;
    const TriangleCorner<Mode>* lower = &c2;
    for (;;) {
        if (upper->p.y > centre->p.y) std::swap(upper, centre);
        if (centre->p.y <= lower->p.y) break;
        std::swap(centre, lower);
    }
    const TriangleCorner<Mode>& top = *upper;
    const TriangleCorner<Mode>& middle = *centre;
    const TriangleCorner<Mode>& bottom = *lower;

    // Only a triangle wholly left of or above the view is rejected here; one wholly right of
    // or below it walks its rows and the span guards discard every pixel.
    if (top.p.x < 0 && middle.p.x < 0 && bottom.p.x < 0) return;
    if (top.p.y < 0 && middle.p.y < 0 && bottom.p.y < 0) return;
    // The rows walked are top to bottom - 1.
    if (bottom.p.y <= band.first || top.p.y >= band.end) return;

    // An edge with dy = 0 gets zero slopes without a division; the divisions of the others are
    // made together (see with_quotients).
    const auto slope_of = [](const TriangleCorner<Mode>& a,
                             const TriangleCorner<Mode>& b) __attribute__((always_inline)) {
        const std::int32_t dy = b.p.y - a.p.y;
        if (dy == 0) return Edge{};
        constexpr auto value_parts = for_every_value<typename Attributes::Rules>(
            [](auto rule, const auto& from, const auto& to, std::int32_t rows) {
                return slope_part<decltype(rule)>(from, to, rows);
            });
        const auto slopes = with_quotients(
            std::tuple_cat(std::tuple{slope_part<X>(a.p.x, b.p.x, dy)}, value_parts(a.values, b.values, dy)));
        return std::apply(
            [](const auto& x, const auto&... values) {
                return Edge{x, typename Attributes::Edge{values...}};
            },
            slopes);
    };
    const auto at_corner = [](const TriangleCorner<Mode>& c) {
        return Edge{X::at_corner(c.p.x), Attributes::at_corner(c.values)};
    };
    const Edge long_slope = slope_of(top, bottom);
    const Edge upper_slope = slope_of(top, middle);
    const Edge lower_slope = slope_of(middle, bottom);

    // With slopes that truncate toward zero an edge x stays within its two corners' range and
    // its floor fits the 16-bit column; with other slope rules and corners far outside the view
    // it may wrap, which the span guards make harmless.
    const auto column = [](const Edge& edge) {
        return static_cast<std::int16_t>(fixed_floor(edge.x));
    };
    // An edge's x moves on every row, but its other values only when a row draws: the rows
    // they lag behind are added at once (k steps in one, exactly as k single steps), so rows
    // that draw nothing cost two x steps. Depth alone moves with x: a row costs it one step,
    // where the count of lagging rows and their product cost more.
    constexpr bool values_lag = Attributes::count > 1;
    struct Walking {
        Edge edge;
        std::int32_t lagging_rows = 0;
    };
    const auto step_x = [](Walking& w, const Edge& slope, std::int32_t rows) __attribute__((always_inline)) {
        w.edge.x = X::advance_rows(w.edge.x, slope.x, rows);
        if constexpr (values_lag) {
            w.lagging_rows += rows;
        } else {
            w.edge.values = Attributes::advance_rows(w.edge.values, slope.values, rows);
        }
    };
    const auto caught_up = [](Walking& w,
                              const Edge& slope) __attribute__((always_inline)) {
        if constexpr (values_lag) {
            // Most rows that draw follow a row that drew: one plain step of every value instead
            // of the products.
            if (w.lagging_rows == 1) {
                w.edge.values = Attributes::advance(w.edge.values, slope.values);
            } else {
                w.edge.values = Attributes::advance_rows(w.edge.values, slope.values, w.lagging_rows);
            }
            w.lagging_rows = 0;
        }
        return Attributes::hand_over(w.edge.values);
    };
    Walking long_edge{at_corner(top)};
    Walking short_edge{long_edge.edge};
    // Whether every candidate of row y between the two edges fails its depth test, as the
    // mode's span loop finds it from the depths alone: such a row, the common one behind what
    // is drawn, leaves the edges' other values lagging and divides out none of their steps.
    // Rows are looked at so until one shows: a triangle behind what is drawn costs its depths
    // alone, and one in front (most rows of most meshes) pays for one look. With the depth
    // alone there is nothing to save: its span loop passes the hidden groups itself.
    bool looking_ahead = values_lag;
    using Depth = typename Attributes::template Rule<0>;
    const auto depth_end = [](const Walking& w, const Edge& slope) __attribute__((always_inline)) {
        return Depth::hand_over(Depth::advance_rows(std::get<0>(w.edge.values),
                                                    std::get<0>(slope.values), w.lagging_rows));
    };
    // The ends are handed over by value: with the edges in reach of this test the compiler
    // kept the values of the edges of the many-valued modes in memory.
    const auto hidden = [depth_buffer](const SpanPlace& place, typename Depth::End long_depth,
                                       typename Depth::End short_depth) __attribute__((always_inline)) {
        const auto [left, step] = left_end_and_step<Depth>(place, long_depth, short_depth);
        return Mode::SpanLoop::template hides_span<Depth>(depth_buffer + place.first, place.count,
                                                          Depth::first_pixel(left), step);
    };
    // Rows from first to last - 1: the top row of a triangle is drawn, its bottom row is not.
    // No row outside the band can draw a pixel, so the walk never goes below the band, and the
    // rows above it only move the edges on, all at once: a triangle with a corner far away
    // costs no more than the rows it has in the band. When the upper half ends below the band,
    // so does the lower half, which then draws nothing either.
    const auto walk_rows = [&](std::int32_t first, std::int32_t last,
                               const Edge& short_slope) __attribute__((always_inline)) {
        last = std::min(last, band.end);
        if (first < band.first && first < last) {
            const std::int32_t above = std::min(last, band.first) - first;
            step_x(long_edge, long_slope, above);
            step_x(short_edge, short_slope, above);
            first += above;
        }
        for (std::int32_t y = first; y < last;) {
            const std::int16_t long_column = column(long_edge.edge);
            const std::int16_t short_column = column(short_edge.edge);
            if (!span_misses_view(long_column, short_column)) {
                // Rows of the walk lie in the view's rows: the row's columns meet the view.
                const SpanPlace place = place_span(static_cast<std::int16_t>(y), long_column, short_column);
                if (!looking_ahead ||
                    !hidden(place, depth_end(long_edge, long_slope), depth_end(short_edge, short_slope))) {
                    looking_ahead = false;
                    draw_placed_span(mode, place, caught_up(long_edge, long_slope),
                                     caught_up(short_edge, short_slope), color_buffer, depth_buffer);
                }
                step_x(long_edge, long_slope, 1);
                step_x(short_edge, short_slope, 1);
                ++y;
                continue;
            }
            // A row that draws nothing (edges in one column, or both beside the view) costs
            // the x steps alone: a run of rows beside the view is passed at once, a run of rows
            // in one column by stepping x only (see rows_in_one_column). Slivers from a far
            // corner have hundreds of such rows.
            const auto count_ahead = [&](auto count) __attribute__((always_inline)) {
                return count(long_edge.edge.x, long_slope.x, short_edge.edge.x, short_slope.x, last - y);
            };
            const bool one_column = long_column == short_column;
            const bool in_view = long_column > 0 && long_column < view_width;
            std::int32_t rows = 1;
            if (one_column && in_view) {
                rows = count_ahead([](auto... a) { return rows_in_one_column(a..., true); });
            } else {
                rows = count_ahead([](auto... a) { return rows_beside_view(a...); });
                if (rows == 1 && one_column &&
                    (!in_sixteen_bit_columns(long_edge.edge.x) || !in_sixteen_bit_columns(short_edge.edge.x))) {
                    rows = count_ahead([](auto... a) { return rows_in_one_column(a..., false); });
                }
            }
            step_x(long_edge, long_slope, rows);
            step_x(short_edge, short_slope, rows);
            y += rows;
        }
    };
    walk_rows(top.p.y, middle.p.y, upper_slope);
    // The short edge restarts exactly at the middle vertex rather than running on from the
    // upper half, so the truncation of the upper slope does not carry into the lower half.
    short_edge = Walking{at_corner(middle)};
    walk_rows(middle.p.y, bottom.p.y, lower_slope);
}
