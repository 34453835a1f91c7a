// The scan conversion every triangle rasterizer shares: vertex sort, trivial rejection, the
// three edges and the row walk. A render mode supplies only its corner record, the values its
// edges carry with their slopes, and the span that fills one row.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

#include "scene/scene_types.h"
#include "raster/fixed_point.h"

// What a render mode hands the walk:
// - Corner: a vertex record with its ScreenPoint p and whatever attributes travel with it;
// - Edge: the 24.8 x of an edge (member x) and the mode's attributes; a value-initialised
//   Edge is all zero, which is the slope of an edge with dy = 0;
// - at_corner: the edge values at a corner, slope: the per-row slopes of an edge over dy >= 1
//   rows, advance: one row step;
// - span: fills row y between the integer x of two edges, each with its edge values.
template <class Mode>
concept TriangleMode = requires(const Mode& mode, const typename Mode::Corner& corner,
                                typename Mode::Edge& edge, std::int16_t value) {
    { corner.p } -> std::convertible_to<ScreenPoint>;
    { edge.x } -> std::convertible_to<std::int32_t>;
    { Mode::at_corner(corner) } -> std::same_as<typename Mode::Edge>;
    { Mode::slope(corner, corner, std::int32_t{1}) } -> std::same_as<typename Mode::Edge>;
    Mode::advance(edge, edge);
    mode.span(value, value, edge, value, edge);
};

// Integer column of an edge: the floor of its 24.8 x, kept as a 16-bit value. Edge x never
// leaves the range of its two corners (slopes truncate toward zero), so the cast never wraps.
template <class Edge>
std::int16_t edge_column(const Edge& edge) {
    return static_cast<std::int16_t>(fixed_floor(edge.x));
}

template <TriangleMode Mode>
void walk_triangle(const Mode& mode, typename Mode::Corner top, typename Mode::Corner middle,
                   typename Mode::Corner bottom) {
    using Edge = typename Mode::Edge;

    // After a swap of the lower pair the sort starts again from the upper pair, so a vertex
    // moved up is compared with the top one; vertices with equal y are never swapped.
    for (;;) {
        if (top.p.y > middle.p.y) std::swap(top, middle);
        if (middle.p.y <= bottom.p.y) break;
        std::swap(middle, bottom);
    }

    // Only a triangle wholly left of or above the view is rejected here; one wholly right of
    // or below it walks its rows and the span guards discard every pixel.
    if (top.p.x < 0 && middle.p.x < 0 && bottom.p.x < 0) return;
    if (top.p.y < 0 && middle.p.y < 0 && bottom.p.y < 0) return;

    const auto slope_of = [](const typename Mode::Corner& a, const typename Mode::Corner& b) {
        const std::int32_t dy = b.p.y - a.p.y;
        return dy == 0 ? Edge{} : Mode::slope(a, b, dy);
    };
    const Edge long_slope = slope_of(top, bottom);
    const Edge upper_slope = slope_of(top, middle);
    const Edge lower_slope = slope_of(middle, bottom);

    Edge long_edge = Mode::at_corner(top);
    Edge short_edge = long_edge;
    // Rows from first to last - 1: the top row of a triangle is drawn, its bottom row is not.
    // Rows outside the view are walked too; the span discards them.
    const auto walk_rows = [&](std::int32_t first, std::int32_t last, const Edge& short_slope) {
        for (std::int32_t y = first; y < last; ++y) {
            mode.span(static_cast<std::int16_t>(y), edge_column(long_edge), long_edge,
                      edge_column(short_edge), short_edge);
            Mode::advance(long_edge, long_slope);
            Mode::advance(short_edge, short_slope);
        }
    };
    walk_rows(top.p.y, middle.p.y, upper_slope);
    // The short edge restarts exactly at the middle vertex rather than running on from the
    // upper half, so the truncation of the upper slope does not carry into the lower half.
    short_edge = Mode::at_corner(middle);
    walk_rows(middle.p.y, bottom.p.y, lower_slope);
}
