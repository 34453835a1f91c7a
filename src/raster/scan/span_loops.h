// The two ways a span's candidate pixels are visited: one at a time, and four at a time in
// SSE2 lanes with the 0 to 3 pixels after the last group done one at a time. A mode supplies
// the pixel rule of one candidate and, for the four-pixel loop, the rule of four lanes.
#pragma once

#include <concepts>
#include <cstdint>
#include <tuple>

#include "raster/scan/attribute_rules.h"
#include "raster/scan/depth_scan.h"
#include "raster/scan/simd_helpers.h"

// Vector lanes travel in tuples and as template arguments. GCC drops the may_alias attribute
// of the vector types there and says so; it matters only for loads through pointers to them,
// which the loops never make through a tuple.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

// The colour of one candidate from its values, depth first.
template <class Mode>
concept PixelRule = requires(const Mode& mode, const typename Mode::Attributes::Pixel& values) {
    { mode.pixel(values) } -> std::same_as<std::uint32_t>;
};

// The colours of four adjacent candidates from their lanes, depth lanes first.
template <class Mode>
concept GroupPixelRule =
    PixelRule<Mode> && requires(const Mode& mode, const typename Mode::Attributes::Lanes& lanes) {
        { mode.pixels(lanes) } -> std::same_as<__m128i>;
    };

// A passing candidate writes its colour and its depth; a failing one leaves both cells. This
// and the loops below are always inlined into the span set-up (see fill_span).
template <PixelRule Mode>
[[gnu::always_inline]] inline void draw_candidate(const Mode& mode, std::uint32_t* color,
                                                  std::int32_t* depth,
                                                  const typename Mode::Attributes::Pixel& values) {
    if (nearer(std::get<0>(values), *depth)) {
        *color = mode.pixel(values);
        *depth = depth_cell(std::get<0>(values));
    }
}

// Candidates from to to - 1, one at a time, each with the values the rules give its pixel.
template <PixelRule Mode>
[[gnu::always_inline]] inline void draw_candidates(const Mode& mode, std::uint32_t* colors,
                                                   std::int32_t* depths, std::int32_t from,
                                                   std::int32_t to,
                                                   const typename Mode::Attributes::Pixel& first,
                                                   const typename Mode::Attributes::Steps& steps) {
    for (std::int32_t i = from; i < to; ++i) {
        draw_candidate(mode, colors + i, depths + i, Mode::Attributes::at_pixel(first, steps, i));
    }
}

// The n < 4 candidates from the first one, candidate k with the values value(k). Unrolled, each
// takes its values at a constant k: the counters a loop keeps across its candidates put the
// values of the many-valued modes in memory.
template <PixelRule Mode, class Values>
[[gnu::always_inline]] inline void draw_under_four_candidates(const Mode& mode, std::uint32_t* colors,
                                                              std::int32_t* depths, std::int32_t n,
                                                              Values&& value) {
    if (n > 0) draw_candidate(mode, colors, depths, value(0));
    if (n > 1) draw_candidate(mode, colors + 1, depths + 1, value(1));
    if (n > 2) draw_candidate(mode, colors + 2, depths + 2, value(2));
}

// The n (1 to 3) candidates from the first one as one group whose lanes n to 3 are off, lane k
// the values of candidate k: only their n cells are read and written, so nothing past the
// span's end (the next row, perhaps another band's) is touched, not even with its own value.
template <GroupPixelRule Mode>
[[gnu::always_inline]] inline void draw_part_group(const Mode& mode, std::uint32_t* colors,
                                                   std::int32_t* depths, std::int32_t n,
                                                   const typename Mode::Attributes::Lanes& lanes) {
    const __m128i stored = load_cells(depths, n);
    const __m128i pass = _mm_and_si128(nearer_lanes(std::get<0>(lanes), stored), first_lanes(n));
    if (!any_lane(pass)) return;
    store_cells(colors, blend_bytes(pass, mode.pixels(lanes), load_cells(colors, n)), n);
    store_cells(depths, blend_bytes(pass, depth_cells(std::get<0>(lanes)), stored), n);
}

// The modes that draw the 0 to 3 candidates after a span's last group as one part group, not
// one at a time: where that costs fewer instructions (Gouraud shading, 3 to 5 % fewer a frame
// on the 1k and 10k tori; bump mapping, under 1 %). Flat shading's single pixels are cheaper
// than the part group's set-up (it would cost 5 to 6 % more), and the modes that read two or
// three maps a pixel gain nothing or lose up to 1 % with it. Lane k after the last group is
// what tail(lanes, steps, k) gives pixel k, lane 0 plus k steps, in every rule of those modes.
template <class Mode>
concept TailInLanes = Mode::tail_in_lanes;

// Whether every candidate of a span fails its depth test, from the depth of the first one and
// its step (Depth, the rule of the span's depth) as the loops step it: groups of four through
// Scan, then the 0 to 3 left over from the lanes after the last group. It stops at the first
// candidate that passes.
template <AttributeRule Depth, class Scan>
[[gnu::always_inline]] inline bool every_candidate_fails(const std::int32_t* depths,
                                                         std::int32_t count,
                                                         const typename Depth::Pixel& first,
                                                         const typename Depth::Step& step) {
    // The first candidate alone settles most spans that show.
    if (nearer(first, depths[0])) return false;
    const std::int32_t groups = count / 4;
    typename Depth::Lanes depth = Depth::lane_ramp(first, step);
    if (groups > 0) {
        if (any_lane(nearer_lanes(depth, depths))) return false;
        const typename Depth::Lanes stride = Depth::four_steps(step);
        depth = add_lanes(depth, stride);
        if (1 + Scan::failing_groups(depth, stride, depths + 4, groups - 1) < groups) return false;
    }
    for (std::int32_t i = 4 * groups, k = 0; i < count; ++i, ++k) {
        if (nearer(Depth::tail(depth, step, k), depths[i])) return false;
    }
    return true;
}

// The loops that pass hidden groups with Scan also take a span as hidden, before its values
// are formed, when every candidate fails: such a span costs its depth alone.
template <class Scan>
struct SpansHiddenByScan {
    template <AttributeRule Depth>
    [[gnu::always_inline]] static bool hides_span(const std::int32_t* depths, std::int32_t count,
                                                  const typename Depth::Pixel& first,
                                                  const typename Depth::Step& step) {
        return every_candidate_fails<Depth, Scan>(depths, count, first, step);
    }
};

// Candidate i has the values the rules give pixel i of the span. This is the loop of the modes
// that draw one pixel at a time, and the twin that checks the four-pixel loop: it looks at
// every candidate itself and never takes a span as hidden.
struct OnePixelAtATime {
    template <AttributeRule Depth>
    static bool hides_span(const std::int32_t*, std::int32_t, const typename Depth::Pixel&,
                           const typename Depth::Step&) {
        return false;
    }

    template <PixelRule Mode>
    [[gnu::always_inline]] static void fill(const Mode& given, std::uint32_t* colors,
                                            std::int32_t* depths, std::int32_t count,
                                            const typename Mode::Attributes::Pixel& first,
                                            const typename Mode::Attributes::Steps& steps) {
        // A copy that no pixel store can reach, so its colours and maps stay in registers.
        const Mode mode = given;
        draw_candidates(mode, colors, depths, 0, count, first, steps);
    }
};

// count / 4 groups of four adjacent candidates from the first one, then the count % 4 left
// over at the right end, one at a time or as one part group (TailInLanes). A group whose four
// depth tests all fail stores nothing; otherwise colours and depths go through the lane mask,
// so failing lanes keep their cells. After a failing group the run of failing groups that
// follows is passed with the depth lanes alone (Scan, see depth_scan.h), and the other values
// move on over the whole run at once.
template <class Scan>
struct FourPixelGroupsScanning : SpansHiddenByScan<Scan> {
    template <GroupPixelRule Mode>
    [[gnu::always_inline]] static void fill(const Mode& given, std::uint32_t* colors,
                                            std::int32_t* depths, std::int32_t count,
                                            const typename Mode::Attributes::Pixel& first,
                                            const typename Mode::Attributes::Steps& steps) {
        using Attributes = typename Mode::Attributes;
        const Mode mode = given;  // out of reach of the pixel stores, as above
        // Spans of under four candidates have no group: building the lanes would cost more than
        // the pixels do one at a time (a 3-pixel row about 1.7 times the one-pixel loop's time),
        // and the one-pixel rule gives them the values the lanes would.
        if (count < 4) {
            draw_under_four_candidates(mode, colors, depths, count, [&](std::int32_t k) __attribute__((always_inline)) {
                return Attributes::at_pixel(first, steps, k);
            });
            return;
        }
        typename Attributes::Lanes lanes = Attributes::lane_ramps(first, steps);
        const typename Attributes::Lanes strides = Attributes::four_steps(steps);
        // The group at i, whose lane mask is pass; the lanes move on to the next group.
        const auto draw_group = [&](std::int32_t at, __m128i pass) __attribute__((always_inline)) {
            if (any_lane(pass)) {
                masked_store(colors + at, mode.pixels(lanes), pass);
                masked_store(depths + at, depth_cells(std::get<0>(lanes)), pass);
            }
            lanes = Attributes::add(lanes, strides);
        };
        std::int32_t i = 0;
        // While 16 candidates or more are left, a run of hidden groups is passed with the depth
        // lanes alone, where it is a run: two groups that fail with two more to come. Shorter
        // spans, and the end of a span, have the plain groups (the scan's set-up would cost
        // them more than it saves).
        while (count - i >= 16) {
            const __m128i pass = nearer_lanes(std::get<0>(lanes), depths + i);
            if (!any_lane(pass)) {
                auto depth = add_lanes(std::get<0>(lanes), std::get<0>(strides));
                if (!any_lane(nearer_lanes(depth, depths + i + 4))) {
                    depth = add_lanes(depth, std::get<0>(strides));
                    const std::int32_t failing =
                        2 + Scan::failing_groups(depth, std::get<0>(strides), depths + i + 8,
                                                 (count - i) / 4 - 2);
                    lanes = Attributes::after_groups(lanes, depth, steps, failing);
                    i += 4 * failing;
                    continue;
                }
            }
            draw_group(i, pass);
            i += 4;
        }
        for (; i + 4 <= count; i += 4) draw_group(i, nearer_lanes(std::get<0>(lanes), depths + i));
        if constexpr (TailInLanes<Mode>) {
            if (i < count) draw_part_group(mode, colors + i, depths + i, count - i, lanes);
        } else {
            draw_under_four_candidates(mode, colors + i, depths + i, count - i, [&](std::int32_t k) __attribute__((always_inline)) {
                return Attributes::tail(lanes, steps, k);
            });
        }
    }
};

using FourPixelGroups = FourPixelGroupsScanning<ChosenDepthScan>;

// The candidates one at a time as OnePixelAtATime has them, after the run of groups of four at
// the start of the span that fail every depth test, passed by the depth lanes alone (Scan,
// see depth_scan.h): for the modes whose pixel rule has no four-lane form. A span whose first
// candidate passes (the common one) costs what the plain loop does; one that is hidden
// altogether is found so before its values are formed (hides_span).
template <class Scan>
struct OnePixelPastFailingGroupsScanning : SpansHiddenByScan<Scan> {
    template <PixelRule Mode>
    [[gnu::always_inline]] static void fill(const Mode& given, std::uint32_t* colors,
                                            std::int32_t* depths, std::int32_t count,
                                            const typename Mode::Attributes::Pixel& first,
                                            const typename Mode::Attributes::Steps& steps) {
        using Depth = typename Mode::Attributes::template Rule<0>;
        const Mode mode = given;  // out of reach of the pixel stores, as above
        // Most spans that show do so from their first candidate, and are drawn from it as the
        // plain loop draws them (from a fixed start, their values need no products).
        if (count < 4 || nearer(std::get<0>(first), depths[0])) {
            draw_candidates(mode, colors, depths, 0, count, first, steps);
            return;
        }
        typename Depth::Lanes depth = Depth::lane_ramp(std::get<0>(first), std::get<0>(steps));
        const std::int32_t hidden_groups =
            Scan::failing_groups(depth, Depth::four_steps(std::get<0>(steps)), depths, count / 4);
        draw_candidates(mode, colors, depths, 4 * hidden_groups, count, first, steps);
    }
};

using OnePixelPastFailingGroups = OnePixelPastFailingGroupsScanning<ChosenDepthScan>;

#pragma GCC diagnostic pop
