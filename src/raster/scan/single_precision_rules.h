// The rules of values whose edge slopes are formed in single precision with the factor 255
// and whose span steps are rounded quotients, where the shared 24.8 rules truncate: the map
// coordinates of bump mapping and double texture mapping, and every value of bump and
// texture mapping. Their corners are 16-bit values; the walk, the left clip and the pixels
// are those of Fixed.
//
// With the factor 255 a value covers only 255/256 of its difference along a whole edge; the
// lower half of a triangle restarts its short edge exactly at the middle corner all the same.
#pragma once

#include <cstdint>

#include "raster/scan/attribute_rules.h"
#include "raster/scan/simd_helpers.h"
#include "scene/rounding.h"

// A 16-bit map coordinate as the slope rules take it: unsigned.
constexpr std::uint16_t unsigned_coordinate(std::int16_t value) {
    return static_cast<std::uint16_t>(value);
}

// A 16-bit corner value as the slopes take it: signed for x and depth, unsigned for the map
// coordinates (a negative coordinate counts as 65,536 more).
template <class CornerValue>
struct SixteenBitCorner : Fixed {
    using Corner = CornerValue;
    static Edge at_corner(Corner c) { return to_fixed(c); }
    static std::int32_t difference(Corner a, Corner b) { return std::int32_t{b} - std::int32_t{a}; }
};

// A map coordinate of bump mapping and double texture mapping (tu, tv, nu, nv). An edge slope
// is d x k with k = 255 x the reciprocal estimate of dy, the product rounded; a span step is
// the 32-bit difference of the ends divided by the width in single precision, rounded; the
// lanes of a pixel group start at offsets from single-precision products.
struct MapCoordinate : SixteenBitCorner<std::uint16_t> {
    static Edge slope(Corner a, Corner b, std::int32_t dy) {
        const float k = reciprocal_estimate(static_cast<float>(dy)) * 255.0f;
        return round_to_int32(static_cast<float>(difference(a, b)) * k);
    }
    static SingleDivision step_division(End left, End right, std::int32_t w) {
        return {static_cast<float>(wrap_sub(right, left)), static_cast<float>(w)};
    }
    static constexpr QuotientOf<&MapCoordinate::step_division> step{};
    // A group lies in a span of 4 pixels or more, so its step is at most a quarter of the
    // difference of two 16-bit coordinates, below 2^24 / 4: the single-precision offsets are
    // then exact and the lanes hold the pixels' left + k x step.
    static Lanes lane_ramp(Pixel first, Step step) { return rounded_lane_ramp(first, step); }
};

// A value of bump and texture mapping, x and depth included. An edge slope is d / k with
// k = dy / 255, both divisions in single precision, the quotient rounded; a span step is the
// difference of the two ends each converted to single precision, divided by the width in
// single precision, rounded. So depth steps round where the shared rule truncates.
template <class CornerValue>
struct RoundedQuotient : SixteenBitCorner<CornerValue> {
    using Base = SixteenBitCorner<CornerValue>;
    using typename Base::Corner;
    using typename Base::Edge;
    using typename Base::End;
    using typename Base::Step;

    static SingleDivision slope_division(Corner a, Corner b, std::int32_t dy) {
        const float k = static_cast<float>(dy) / 255.0f;
        return {static_cast<float>(Base::difference(a, b)), k};
    }
    static constexpr QuotientOf<&RoundedQuotient::slope_division> slope{};
    static SingleDivision step_division(End left, End right, std::int32_t w) {
        return {static_cast<float>(right) - static_cast<float>(left), static_cast<float>(w)};
    }
    static constexpr QuotientOf<&RoundedQuotient::step_division> step{};
};

// x and depth of bump and texture mapping, from signed 16-bit corners.
using RoundedScreenValue = RoundedQuotient<std::int16_t>;
// Its height-map, normal map and texture coordinates, from unsigned 16-bit corners.
using RoundedMapCoordinate = RoundedQuotient<std::uint16_t>;

static_assert(AttributeRule<MapCoordinate>);
static_assert(AttributeRule<RoundedScreenValue>);
static_assert(AttributeRule<RoundedMapCoordinate>);
