// A 24.8 value whose edge slope takes the difference of its two corner values as a signed
// 16-bit number: b - a wraps modulo 65,536 before it is scaled and divided. Everything else
// follows the shared rules. For corners closer than 32,768 the slope is the usual one; for
// corners further apart (only overflowed projections produce them) the edge runs the short way
// round the 16-bit circle toward the far corner.
#pragma once

#include <cstdint>

#include "raster/scan/attribute_rules.h"

struct FixedWrappedSlope : Fixed {
    static TruncatedDivision slope_division(Corner a, Corner b, std::int32_t dy) {
        const auto difference = static_cast<std::int16_t>(wrap_sub(b, a));
        return {fixed_difference(0, difference), dy};
    }
    static constexpr QuotientOf<&FixedWrappedSlope::slope_division> slope{};
};

static_assert(AttributeRule<FixedWrappedSlope>);
