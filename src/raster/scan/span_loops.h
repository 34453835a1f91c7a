// The two ways a span's candidate pixels are visited: one at a time, and four at a time in
// SSE2 lanes with the 0 to 3 pixels after the last group done one at a time. A mode supplies
// the pixel rule of one candidate and, for the four-pixel loop, the rule of four lanes.
#pragma once

#include <concepts>
#include <cstdint>
#include <tuple>

#include "raster/scan/attribute_rules.h"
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

// Candidate i has the values the rules give pixel i of the span. This is the loop of the modes
// that draw one pixel at a time, and the twin that checks the four-pixel loop.
struct OnePixelAtATime {
    template <PixelRule Mode>
    [[gnu::always_inline]] static void fill(const Mode& given, std::uint32_t* colors,
                                            std::int32_t* depths, std::int32_t count,
                                            const typename Mode::Attributes::Pixel& first,
                                            const typename Mode::Attributes::Steps& steps) {
        using Attributes = typename Mode::Attributes;
        // A copy that no pixel store can reach, so its colours and maps stay in registers.
        const Mode mode = given;
        for (std::int32_t i = 0; i < count; ++i) {
            draw_candidate(mode, colors + i, depths + i, Attributes::at_pixel(first, steps, i));
        }
    }
};

// count / 4 groups of four adjacent candidates from the first one, then the count % 4 left
// over one at a time at the right end. A group whose four depth tests all fail stores
// nothing; otherwise colours and depths go through the lane mask, so failing lanes keep their
// cells.
struct FourPixelGroups {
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
            for (std::int32_t i = 0; i < count; ++i) {
                draw_candidate(mode, colors + i, depths + i, Attributes::at_pixel(first, steps, i));
            }
            return;
        }
        typename Attributes::Lanes lanes = Attributes::lane_ramps(first, steps);
        const typename Attributes::Lanes strides = Attributes::four_steps(steps);
        std::int32_t i = 0;
        for (; i + 4 <= count; i += 4) {
            const __m128i pass = nearer_lanes(std::get<0>(lanes), depths + i);
            if (any_lane(pass)) {
                masked_store(colors + i, mode.pixels(lanes), pass);
                masked_store(depths + i, depth_cells(std::get<0>(lanes)), pass);
            }
            lanes = Attributes::add(lanes, strides);
        }
        for (std::int32_t k = 0; i < count; ++i, ++k) {
            draw_candidate(mode, colors + i, depths + i, Attributes::tail(lanes, steps, k));
        }
    }
};

#pragma GCC diagnostic pop
